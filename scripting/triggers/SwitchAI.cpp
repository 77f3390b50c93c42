/*
 * Answers the "Use Switch" message by running one action, with the owner as both trigger part and
 * instigator.
 */
#include "scripting/triggers/SwitchAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CSwitchAI, 1.0f, CLayerPartAI)

void CSwitchAI::DeclareProperties(CPropertyBuilder<CSwitchAI>& p)
{
  p.Object("Action", &CSwitchAI::m_action, CAction::GetStaticClassInfo());
}

void CSwitchAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

bool CSwitchAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // Without an action even the right message is refused, so it stays open for another handler.
  if (m_action.Get() == nullptr || !CAIMessage::IsType(message, "Use Switch")) {
    return false;
  }
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  return RunAction(layer, m_action, owner, owner);
}
