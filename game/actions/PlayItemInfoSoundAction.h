#pragma once
// CPlayItemInfoSoundAction: the player who has the squad member selected
// hears it name the item. False for a part that is no squad
// member or that nobody has selected.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CPlayItemInfoSoundAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CPlayItemInfoSoundAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToPlay;
  std::int32_t m_value = 0;
};
