/*
 * Finds the named objective through the base class and stores the chosen display status in it,
 * leaving its state of progress to other actions.
 */
#include "missions/actions/SetMissionObjectiveDisplayStatusAction.h"

#include "core/PropertyBuilder.h"
#include "missions/MissionObjective.h"

IMPLEMENT_PERSISTENT(CSetMissionObjectiveDisplayStatusAction, 1.0f, CSetMissionObjectiveAction)

void CSetMissionObjectiveDisplayStatusAction::DeclareProperties(
    CPropertyBuilder<CSetMissionObjectiveDisplayStatusAction>& p)
{
  p.Enum("Display Status", &CSetMissionObjectiveDisplayStatusAction::m_displayStatus,
         &CMissionObjective::GetDisplayStatusList, "Visible");
}

bool CSetMissionObjectiveDisplayStatusAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*,
                                                      CLayerPart* instigator)
{
  // The trigger part is preferred for finding the game, with the instigator as the fallback. No
  // objective of that name means false.
  CMissionObjective* objective = FindObjective(layer, triggerPart != nullptr ? triggerPart : instigator);
  if (objective == nullptr) {
    return false;
  }
  objective->SetDisplayStatus(m_displayStatus);
  return true;
}
