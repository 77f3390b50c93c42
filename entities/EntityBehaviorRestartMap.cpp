#include "entities/EntityBehaviorRestartMap.h"

#include "core/PropertyBuilder.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorRestartMap, 1.0f, CEntityBehavior)

void CEntityBehaviorRestartMap::DeclareProperties(CPropertyBuilder<CEntityBehaviorRestartMap>&) {}

bool CEntityBehaviorRestartMap::Begin(CEntityAnimated*)
{
  if (CLayerGame* game = GetLayerGame()) {
    game->RequestRestartMap();
  }
  return true;
}
