/*
 * Runs the action held by a relay on each named part, subject to the relay's own once-only rule.
 * ApplyToTarget checks the part, then the relay, then marks the relay and runs its action, whose
 * result becomes the result for that part.
 */
#include "scripting/actions/orders/TriggerRelayAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/triggers/RelayAI.h"

IMPLEMENT_PERSISTENT(CTriggerRelayAction, 1.0f, CAction)

void CTriggerRelayAction::DeclareProperties(CPropertyBuilder<CTriggerRelayAction>& p)
{
  TargetNameProperty(p, "Relay Name", &CTriggerRelayAction::m_relayName, nullptr);
  p.LegacyName("CActivateRelayAction");
}

// The relay's name is this action's target text.
bool CTriggerRelayAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                  CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_relayName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CTriggerRelayAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator,
                                        CLayerPart* target)
{
  if (target == nullptr || (target->GetFlags() & LayerPartActive) == 0) {
    return false;
  }
  auto* relay = dynamic_cast<CRelayAI*>(target->FindAI(CRelayAI::GetStaticClassInfo(), false));
  if (relay == nullptr) {
    return false;
  }
  // A once-only relay refuses its second firing; a repeatable one ignores the mark. A relay
  // without an action is turned away before it is marked.
  if ((relay->IsTriggerOnlyOnce() && relay->WasTriggered()) || relay->GetAction() == nullptr) {
    return false;
  }
  // Marked before the action runs, so an action that leads back to a once-only relay finds it
  // spent. The mark stays even if the action fails.
  relay->SetWasTriggered(true);
  return relay->RunAction(target->GetLayer(), relay->GetActionField(), triggerPart, instigator);
}
