/*
 * Passes a quit request to the game object's update step, and returns true even when there is no
 * game object.
 */
#include "game/actions/EndGameNow.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"

IMPLEMENT_PERSISTENT(CEndGameNow, 1.0f, COrvaneAction)

void CEndGameNow::DeclareProperties(CPropertyBuilder<CEndGameNow>&) {}

bool CEndGameNow::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  if (COrvane* game = GetOrvane()) {
    game->GetRoles().GetUpdateStep().RequestQuitToMenu();
  }
  return true;
}
