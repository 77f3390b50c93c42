/*
 * Clones the configured objective, binds the names in the clone and files it in the mission
 * progress of the state found for the triggering part, or for the instigator when there is no
 * triggering part.
 */
#include "missions/actions/AddMissionObjectiveAction.h"

#include "core/PropertyBuilder.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"

IMPLEMENT_PERSISTENT(CAddMissionObjectiveAction, 1.0f, CAction)

void CAddMissionObjectiveAction::DeclareProperties(CPropertyBuilder<CAddMissionObjectiveAction>& p)
{
  p.Object("Objective", &CAddMissionObjectiveAction::m_objective, CMissionObjective::GetStaticClassInfo());
}

void CAddMissionObjectiveAction::SetObjective(CMissionObjective* objective)
{
  m_objective.Reset(objective);
}

bool CAddMissionObjectiveAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  const CMissionObjective* objective = m_objective.Get();
  COrvaneSaveData* state = FindMissionState(layer, triggerPart != nullptr ? triggerPart : instigator);
  // Tested before cloning, so a failed run leaves no copy behind.
  if (objective == nullptr || state == nullptr) {
    return false;
  }
  auto* copy = static_cast<CMissionObjective*>(objective->Clone());
  // Bound before the copy joins the list, so it is filed with this run's names.
  copy->ResolveNames(triggerPart, instigator);
  state->GetMissionProgress().GetObjectives().Add(copy);
  return true;
}
