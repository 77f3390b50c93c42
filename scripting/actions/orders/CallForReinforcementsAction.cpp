/*
 * Sends a reinforcements request on behalf of the trigger part. Execute resolves the requester
 * name through ApplyToTargets, which comes back to ApplyToTarget for each part found. That part is
 * ignored there: caller, enemy and range are the same for each, so a name matching three parts
 * sends three requests.
 */
#include "scripting/actions/orders/CallForReinforcementsAction.h"

#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/ReinforcementsRequestMessage.h"

IMPLEMENT_PERSISTENT(CCallForReinforcementsAction, 2.0f, CAction)

void CCallForReinforcementsAction::DeclareProperties(CPropertyBuilder<CCallForReinforcementsAction>& p)
{
  TargetNameProperty(p, "Requester Name", &CCallForReinforcementsAction::m_requesterName, "$Trigger");
  p.Float("Max Distance", &CCallForReinforcementsAction::m_maxDistance, 500.0f, 1, 0.0f, 100000000.0f, 10.0f);
}

bool CCallForReinforcementsAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                           CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_requesterName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCallForReinforcementsAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*, CLayerPart*)
{
  // Without a calling part there is nobody to send the call: reporting
  // success would hide that nothing was sent.
  if (triggerPart == nullptr) {
    return false;
  }
  // The current target is read at the moment of sending. True means that the request was sent, not
  // that anyone answered it.
  SendReinforcementsRequest(triggerPart, triggerPart->GetCurrentTarget(), m_maxDistance);
  return true;
}
