/*
 * Unlocks doors by message, with the same flow as the lock action: Execute gives the target name
 * to ApplyToTargets, and ApplyToTarget turns a part's answer into that part's result.
 */
#include "scripting/actions/doors/UnlockDoorAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

IMPLEMENT_PERSISTENT(CUnlockDoorAction, 1.0f, CAction)

namespace
{
// Resolved once, during static initialization, so sending needs no lookup by name.
const std::uint32_t kUnlockDoorType = CMessageTypeRegistry::GetTypeId("Unlock Door");
} // namespace

void CUnlockDoorAction::DeclareProperties(CPropertyBuilder<CUnlockDoorAction>& p)
{
  TargetNameProperty(p, "Door Name", &CUnlockDoorAction::m_doorName, "");
}

bool CUnlockDoorAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // The target class is left null and the delay zero, where CXDoorAction passes CEntityAnimated
  // and its own delay.
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CUnlockDoorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // A fresh message for each target, so no state carries over from one door to the next.
  CAIMessage message(kUnlockDoorType);
  return target->HandleMessage(message);
}
