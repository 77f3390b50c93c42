/*
 * Execute adds the score while a mission is set, then lets the base class clear selections and
 * send the end text with mode true. Its text comes from the base's script and line, which
 * ReadUnknownKey also fills from an older key.
 */
#include "missions/actions/DisplayMissionCompletedScreenAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"

IMPLEMENT_PERSISTENT(CDisplayMissionCompletedScreenAction, 1.0f, CMissionOverActionBase)

void CDisplayMissionCompletedScreenAction::DeclareProperties(CPropertyBuilder<CDisplayMissionCompletedScreenAction>&) {}

bool CDisplayMissionCompletedScreenAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*,
                                                   CLayerPart* instigator)
{
  CLayerPart* part = triggerPart != nullptr ? triggerPart : instigator;
  COrvaneSaveData* state = FindMissionState(layer, part);
  // Without a state or a current mission there is nothing to score, yet the end screen is still
  // shown and the answer stays true.
  if (state != nullptr && state->GetMissionProgress().GetCurrentMissionDescription() != nullptr) {
    state->GetMissionProgress().GetObjectives().AddMissionScore(*state);
  }
  ShowEndScreen(layer, part, true);
  return true;
}

void CDisplayMissionCompletedScreenAction::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (EqualsNoCase(key, "Completed Message")) {
    FileLegacyText(value);
    return;
  }
  CMissionOverActionBase::ReadUnknownKey(key, value, file);
}
