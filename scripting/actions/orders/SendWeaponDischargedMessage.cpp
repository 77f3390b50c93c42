/*
 * Builds a weapon-discharged message and hands it to the trigger part. No target text is involved,
 * so there is no property to declare and Execute does all the work.
 */
#include "scripting/actions/orders/SendWeaponDischargedMessage.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/WeaponDischargedMessage.h"

IMPLEMENT_PERSISTENT(CSendWeaponDischargedMessage, 1.0f, CAction)

void CSendWeaponDischargedMessage::DeclareProperties(CPropertyBuilder<CSendWeaponDischargedMessage>&) {}

bool CSendWeaponDischargedMessage::Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  if (triggerPart == nullptr) {
    return false;
  }
  // The message names the trigger part's root, though it is delivered to the trigger part.
  CWeaponDischargedMessage message(triggerPart->GetRoot(), triggerPart->GetCurrentTarget());
  return triggerPart->HandleMessage(message);
}
