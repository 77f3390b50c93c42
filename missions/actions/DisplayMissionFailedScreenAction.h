#pragma once
// CDisplayMissionFailedScreenAction: ends the mission as failed for every
// player. Older files give the text itself as "Failed Message".

#include "missions/actions/MissionOverActionBase.h"

class CDisplayMissionFailedScreenAction : public CMissionOverActionBase
{
  DECLARE_PERSISTENT(CDisplayMissionFailedScreenAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
};
