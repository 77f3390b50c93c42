/*
 * Asks the door AI of a target for its lock state. Execute passes the door name to ApplyToTargets,
 * and ApplyToTarget answers for one part without changing it.
 */
#include "scripting/actions/doors/IsDoorLockedAction.h"

#include "ai/devices/DoorAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CIsDoorLockedAction, 1.0f, CAction)

void CIsDoorLockedAction::DeclareProperties(CPropertyBuilder<CIsDoorLockedAction>& p)
{
  TargetNameProperty(p, "Door Name", &CIsDoorLockedAction::m_doorName, "");
}

bool CIsDoorLockedAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                  CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CIsDoorLockedAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The cast serves only as a test; it also turns a null target away before FindAI is called on
  // it.
  if (dynamic_cast<CEntityAnimated*>(target) == nullptr) {
    return false;
  }
  const auto* ai = dynamic_cast<const CDoorAI*>(target->FindAI(CDoorAI::GetStaticClassInfo(), false));
  // A part without a door AI counts as not locked, so false does not prove that a lock exists.
  return ai != nullptr && ai->IsLocked();
}
