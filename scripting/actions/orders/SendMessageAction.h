#pragma once
// CSendMessageAction: offers an AI message of the type named by "Message"
// (without payload) to every part its "Target" names; a success when any of
// them handled it. A name nobody knows becomes a new message type, so
// designers can invent messages for their own AIs.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSendMessageAction : public CAction
{
  DECLARE_PERSISTENT(CSendMessageAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_message;
  COwnedText m_target;
};
