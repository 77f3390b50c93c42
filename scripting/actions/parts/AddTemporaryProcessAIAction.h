#pragma once
// CAddTemporaryProcessAIAction: the trigger part gets, as a temporary task,
// the activities of the "Process" that each part "Who To Add From" names
// offers, one part after the other "Delay Between Adds" apart.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CAddTemporaryProcessAIAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CAddTemporaryProcessAIAction)
public:
  CAddTemporaryProcessAIAction() { ResetProperties(); }
  void ResetProperties() override;
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  std::int32_t m_process = 0;
  COwnedText m_whoToAddFrom;
  float m_delayBetweenAdds = 0.0f;
};
