#pragma once
// CDisplayMissionCompletedScreenAction: ends the mission as completed for
// every player, adding the mission's score first when a mission runs. Older
// files give the text itself as "Completed Message".

#include "missions/actions/MissionOverActionBase.h"

class CDisplayMissionCompletedScreenAction : public CMissionOverActionBase
{
  DECLARE_PERSISTENT(CDisplayMissionCompletedScreenAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
};
