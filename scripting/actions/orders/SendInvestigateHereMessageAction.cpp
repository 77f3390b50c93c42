/*
 * Asks the named parts to investigate the place where the trigger part is. Execute hands the name
 * to ApplyToTargets, and ApplyToTarget then sends each part found its own message.
 */
#include "scripting/actions/orders/SendInvestigateHereMessageAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/InvestigateMessage.h"

IMPLEMENT_PERSISTENT(CSendInvestigateHereMessageAction, 1.0f, COrvaneAction)

void CSendInvestigateHereMessageAction::DeclareProperties(CPropertyBuilder<CSendInvestigateHereMessageAction>& p)
{
  TargetNameProperty(p, "Target", &CSendInvestigateHereMessageAction::m_targets, "$Trigger");
}

bool CSendInvestigateHereMessageAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                                CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSendInvestigateHereMessageAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*,
                                                      CLayerPart* target)
{
  // This check guards both uses below: the trigger part gives the position and the target receives
  // the message.
  if (triggerPart == nullptr || target == nullptr) {
    return false;
  }
  SFloatPair centre;
  triggerPart->GetCenter(centre);
  // The message is built from a position, not from the part, so it carries the centre as it was
  // when sent.
  CInvestigateMessage message(centre);
  return target->HandleMessage(message);
}
