/*
 * Sends each target a message that holds just a type id, looked up from the "Message" text at the
 * moment of sending. Execute leaves resolving "Target" to ExecuteOnTargets, and ApplyToTarget does
 * the sending.
 */
#include "scripting/actions/orders/SendMessageAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

IMPLEMENT_PERSISTENT(CSendMessageAction, 1.0f, CAction)

void CSendMessageAction::DeclareProperties(CPropertyBuilder<CSendMessageAction>& p)
{
  p.CharString("Message", &CSendMessageAction::m_message, "");
  TargetNameProperty(p, "Target", &CSendMessageAction::m_target, "$Trigger");
}

bool CSendMessageAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

bool CSendMessageAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  const char* name = m_message.Get();
  // Tested before the lookup, because looking up an unknown name creates a message type.
  if (target == nullptr || name == nullptr || name[0] == '\0') {
    return false;
  }
  CAIMessage message(CMessageTypeRegistry::GetTypeId(name));
  return target->HandleMessage(message);
}
