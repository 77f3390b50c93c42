#pragma once
// CPlayClassFailSoundAction: the player who has the squad member selected
// hears it say that it lacks the field "Class" for the task. False for a part that is no squad
// member or that nobody has selected.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CPlayClassFailSoundAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CPlayClassFailSoundAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToPlay;
  std::int32_t m_value = 0;
};
