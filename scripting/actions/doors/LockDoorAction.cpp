/*
 * Locks doors by message: Execute passes the stored target name to ApplyToTargets, which comes
 * back through ApplyToTarget, and the part's answer to the message is the result for that part.
 */
#include "scripting/actions/doors/LockDoorAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

IMPLEMENT_PERSISTENT(CLockDoorAction, 1.0f, CAction)

namespace
{
// Looked up once, during static initialization, and reused for each message sent.
const std::uint32_t kLockDoorType = CMessageTypeRegistry::GetTypeId("Lock Door");
} // namespace

void CLockDoorAction::DeclareProperties(CPropertyBuilder<CLockDoorAction>& p)
{
  TargetNameProperty(p, "Door Name", &CLockDoorAction::m_doorName, "");
}

bool CLockDoorAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CLockDoorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  CAIMessage message(kLockDoorType);
  // The return value alone decides; the message's own handled flag is not asked, unlike in
  // CXDoorAction::OpenDoor.
  return target->HandleMessage(message);
}
