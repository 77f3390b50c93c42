#pragma once
// CPlayGenericFailSoundAction: the player who has the squad member selected
// hears its generic refusal. False for a part that is no squad
// member or that nobody has selected.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CPlayGenericFailSoundAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CPlayGenericFailSoundAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToPlay;
};
