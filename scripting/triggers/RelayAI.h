#pragma once
// CRelayAI: holds an action that scripts fire by naming the relay's part
// (CTriggerRelayAction), so that several triggers share one action; with
// "Trigger Only Once" the relay is spent after its first firing, whatever the
// action answered. It does nothing on its own.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;

class CRelayAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CRelayAI)
public:
  CAction* GetAction() const;
  void SetAction(CAction* action);
  const TObjectPtr<CAction>& GetActionField() const { return m_action; }
  bool IsTriggerOnlyOnce() const { return m_triggerOnlyOnce != 0; }
  void SetTriggerOnlyOnce(bool once) { m_triggerOnlyOnce = once ? 1 : 0; }
  bool WasTriggered() const { return m_wasTriggered != 0; }
  void SetWasTriggered(bool triggered) { m_wasTriggered = triggered ? 1 : 0; }

private:
  TObjectPtr<CAction> m_action;
  std::uint8_t m_triggerOnlyOnce = 0;
  std::uint8_t m_wasTriggered = 0;
};
