/*
 * Turns what the trigger part aims at into a point and sends that point to each target in an
 * investigate message. Execute only resolves the "Target" text through ApplyToTargets, which comes
 * back to ApplyToTarget for each part found.
 */
#include "scripting/actions/orders/SendInvestigateTargetMessageAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/InvestigateMessage.h"

IMPLEMENT_PERSISTENT(CSendInvestigateTargetMessageAction, 1.0f, COrvaneAction)

void CSendInvestigateTargetMessageAction::DeclareProperties(CPropertyBuilder<CSendInvestigateTargetMessageAction>& p)
{
  TargetNameProperty(p, "Target", &CSendInvestigateTargetMessageAction::m_targets, "$Trigger");
}

bool CSendInvestigateTargetMessageAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                                  CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSendInvestigateTargetMessageAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*,
                                                        CLayerPart* target)
{
  if (triggerPart == nullptr || target == nullptr) {
    return false;
  }
  SFloatPair point{0.0f, 0.0f};
  // The current target wins: the targeting point is read only when there is no such target. With
  // neither, the message still goes out, carrying the point 0, 0.
  if (const CLayerPart* aimedAt = triggerPart->GetCurrentTarget()) {
    aimedAt->GetCenter(point);
  } else if (const SFloatPair* aim = triggerPart->GetTargetingPoint()) {
    point = *aim;
  }
  CInvestigateMessage message(point);
  return target->HandleMessage(message);
}
