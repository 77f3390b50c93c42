/*
 * Keeps one action and two saved flags for other code to use; neither flag is checked here, so
 * whoever runs the action must test and set them.
 */
#include "scripting/triggers/RelayAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CRelayAI, 1.0f, CLayerPartAI)

void CRelayAI::DeclareProperties(CPropertyBuilder<CRelayAI>& p)
{
  p.Object("Action", &CRelayAI::m_action, CAction::GetStaticClassInfo());
  p.Byte("Trigger Only Once", &CRelayAI::m_triggerOnlyOnce, 0);
  p.Byte("Was Triggered", &CRelayAI::m_wasTriggered, 0);
}

CAction* CRelayAI::GetAction() const
{
  return m_action.Get();
}

void CRelayAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}
