/*
 * Finds the game context; a layer without one does not end the search.
 */
#include "kernel/GameContext.h"

#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

CGameContext* FindGameContext(const CLayer* layer, const CLayerPart* part)
{
  if (layer != nullptr && layer->GetGameContext() != nullptr) {
    return layer->GetGameContext();
  }
  return part != nullptr ? part->GetGameContext() : nullptr;
}
