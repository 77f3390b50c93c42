/*
 * Gives the derived actions one shared lookup, from layer or part to the mission state and then to
 * an objective by name.
 */
#include "missions/actions/SetMissionObjectiveAction.h"

#include "core/PropertyBuilder.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CSetMissionObjectiveAction, 1.0f, CAction)

void CSetMissionObjectiveAction::DeclareProperties(CPropertyBuilder<CSetMissionObjectiveAction>& p)
{
  p.String("Objective Name", &CSetMissionObjectiveAction::m_objectiveName);
}

CMissionObjective* CSetMissionObjectiveAction::FindObjective(CLayer* layer, CLayerPart* part) const
{
  COrvaneSaveData* state = FindMissionState(layer, part);
  // The name is looked up on each call and no pointer is kept, so callers must handle null every
  // time.
  return state != nullptr ? state->GetMissionProgress().GetObjectives().FindByName(m_objectiveName.GetText()) : nullptr;
}
