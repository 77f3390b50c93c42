/*
 * Starts a camera tour from a clone of the action's script, so the stored script keeps its
 * settings for another run.
 */
#include "game/actions/AddCameraScriptAction.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"

IMPLEMENT_PERSISTENT(CAddCameraScriptAction, 1.0f, COrvaneAction)

void CAddCameraScriptAction::DeclareProperties(CPropertyBuilder<CAddCameraScriptAction>& p)
{
  p.Embedded("Script", &CAddCameraScriptAction::m_script);
}

bool CAddCameraScriptAction::Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  auto* tour = static_cast<CCameraScriptManager*>(m_script.Clone());
  tour->SetTriggerAndInstigator(triggerPart, instigator);
  // The game takes the clone over; without a game nobody would, so it is deleted here.
  if (COrvane* game = GetOrvane()) {
    game->SetActiveProcess(tour);
  } else {
    delete tour;
  }
  return true;
}
