#pragma once
// CTriggerRelayAction: fires the relays of the parts it names. A named part
// that is inactive, has no relay, or whose relay is spent or empty counts as
// a failure for that part.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CTriggerRelayAction : public CAction
{
  DECLARE_PERSISTENT(CTriggerRelayAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  const char* GetRelayName() const { return m_relayName.Get(); }
  void SetRelayName(const char* name) { m_relayName.Set(name); }

private:
  COwnedText m_relayName;
};
