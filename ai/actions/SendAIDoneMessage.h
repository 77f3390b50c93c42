#pragma once
// CSendAIDoneMessage: tells the parts its "Target" names that their current
// AI work is done ("AI Done"); succeeds when an AI of the part took it. A new
// one is the default "Done Action" and "Stop Action" of the waiting AIs. The
// report names the instigator (the finished AI's owner, unless the AI has an
// instigator of its own), so that an order aimed at another member does not
// end that member's order.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSendAIDoneMessage : public CAction
{
  DECLARE_PERSISTENT(CSendAIDoneMessage)
public:
  CSendAIDoneMessage() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetTarget(const char* text) { m_target.Set(text); }

private:
  COwnedText m_target;
};
