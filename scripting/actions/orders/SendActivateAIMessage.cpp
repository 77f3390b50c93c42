/*
 * Delivers an activation message to the named parts. Execute passes this action to ApplyToTargets,
 * which calls ApplyToTarget back for each part the name resolves to.
 */
#include "scripting/actions/orders/SendActivateAIMessage.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/ActivateAIMessage.h"

IMPLEMENT_PERSISTENT(CSendActivateAIMessage, 1.0f, COrvaneAction)

void CSendActivateAIMessage::DeclareProperties(CPropertyBuilder<CSendActivateAIMessage>& p)
{
  TargetNameProperty(p, "Target", &CSendActivateAIMessage::m_targets, "$Trigger");
}

bool CSendActivateAIMessage::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSendActivateAIMessage::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // Either part missing counts as a failure for this target, and no message is sent.
  if (triggerPart == nullptr || target == nullptr) {
    return false;
  }
  CActivateAIMessage message;
  // The message lives on the stack, so it exists only for the duration of this call.
  return target->HandleMessage(message);
}
