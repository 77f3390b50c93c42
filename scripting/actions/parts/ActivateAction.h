#pragma once
// CActivateAction: activates every part its "Target Name" names (which
// starts their AIs), one after another "Delay Between Activations" apart.
// An entity may announce it with its model's activate sound. A part already
// active is left alone and counts as a failure: it plays no sound either.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CActivateAction : public CAction
{
  DECLARE_PERSISTENT(CActivateAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
  std::uint8_t m_playActivateSound = 0;
  float m_delayBetweenActivations = 0.0f;
};
