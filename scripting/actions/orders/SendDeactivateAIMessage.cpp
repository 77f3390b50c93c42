/*
 * Delivers a deactivation message to the named parts, by default the trigger part itself. The path
 * is Execute, then ApplyToTargets, then ApplyToTarget once per part found.
 */
#include "scripting/actions/orders/SendDeactivateAIMessage.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/DeactivateAIMessage.h"

IMPLEMENT_PERSISTENT(CSendDeactivateAIMessage, 1.0f, COrvaneAction)

void CSendDeactivateAIMessage::DeclareProperties(CPropertyBuilder<CSendDeactivateAIMessage>& p)
{
  TargetNameProperty(p, "Target", &CSendDeactivateAIMessage::m_targets, "$Trigger");
}

bool CSendDeactivateAIMessage::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                       CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSendDeactivateAIMessage::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The trigger part is required even though the message is built without it; an action run with
  // none fails for each target.
  if (triggerPart == nullptr || target == nullptr) {
    return false;
  }
  CDeactivateAIMessage message;
  // The handler's own answer is returned, so a target that does not handle the message counts as a
  // failure.
  return target->HandleMessage(message);
}
