/*
 * Finds the named objective through the base class and moves it to the chosen status, answering
 * false if there is none.
 */
#include "missions/actions/SetMissionObjectiveStatusAction.h"

#include "core/PropertyBuilder.h"
#include "missions/MissionObjective.h"

IMPLEMENT_PERSISTENT(CSetMissionObjectiveStatusAction, 1.0f, CSetMissionObjectiveAction)

void CSetMissionObjectiveStatusAction::DeclareProperties(CPropertyBuilder<CSetMissionObjectiveStatusAction>& p)
{
  p.Enum("Status", &CSetMissionObjectiveStatusAction::m_status, &CMissionObjective::GetStatusList, "Disabled");
}

bool CSetMissionObjectiveStatusAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*,
                                               CLayerPart* instigator)
{
  CMissionObjective* objective = FindObjective(layer, triggerPart != nullptr ? triggerPart : instigator);
  if (objective == nullptr) {
    return false;
  }
  // The true asks for the objective's actions to run with the change. The layer is passed on as
  // received, even if null.
  objective->SetStatus(layer, m_status, true);
  return true;
}
