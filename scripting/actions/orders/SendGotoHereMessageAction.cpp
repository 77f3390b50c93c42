/*
 * Orders the named parts to a position taken from the trigger part. Execute resolves the name
 * through ApplyToTargets, and ApplyToTarget builds and sends one message per part.
 */
#include "scripting/actions/orders/SendGotoHereMessageAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/GotoHereMessage.h"

IMPLEMENT_PERSISTENT(CSendGotoHereMessageAction, 1.0f, COrvaneAction)

void CSendGotoHereMessageAction::DeclareProperties(CPropertyBuilder<CSendGotoHereMessageAction>& p)
{
  TargetNameProperty(p, "Target", &CSendGotoHereMessageAction::m_targets, "$Trigger");
}

bool CSendGotoHereMessageAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                         CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSendGotoHereMessageAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // Here the trigger part is truly needed, since its centre is read below.
  if (triggerPart == nullptr || target == nullptr) {
    return false;
  }
  SFloatPair centre;
  // GetCenter fills the pair, so it must run before the message is built from it. The centre is
  // read again for each target.
  triggerPart->GetCenter(centre);
  CGotoHereMessage message(centre);
  return target->HandleMessage(message);
}
