/*
 * Hands the pause request to the game object's pause role, and returns true even when there is no
 * game object.
 */
#include "game/actions/PauseGameAction.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"

IMPLEMENT_PERSISTENT(CPauseGameAction, 1.0f, COrvaneAction)

void CPauseGameAction::DeclareProperties(CPropertyBuilder<CPauseGameAction>&) {}

bool CPauseGameAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  if (COrvane* game = GetOrvane()) {
    game->GetRoles().GetPause().PauseByAction();
  }
  return true;
}
