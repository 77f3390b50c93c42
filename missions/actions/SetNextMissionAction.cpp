/*
 * Offers the mission descriptions as choices and writes the chosen entry into the live state's
 * mission progress.
 */
#include "missions/actions/SetNextMissionAction.h"

#include "core/PropertyBuilder.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CSetNextMissionAction, 1.0f, COrvaneAction)

namespace
{
// The property takes a function that returns a list pointer, while the table is handed out by
// reference.
CNamedList* NextMissionChoices()
{
  return &GetMissionDescriptionTable();
}
} // namespace

void CSetNextMissionAction::DeclareProperties(CPropertyBuilder<CSetNextMissionAction>& p)
{
  GameEnumProperty(p, "Next Mission", &CSetNextMissionAction::m_nextMission, &NextMissionChoices);
}

bool CSetNextMissionAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  // Without a live state nothing is stored, but the answer is still true.
  if (COrvaneSaveData* state = FindLiveState(layer, triggerPart)) {
    state->GetMissionProgress().SetNextMission(m_nextMission);
  }
  return true;
}
