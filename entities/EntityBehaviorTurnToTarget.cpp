/*
 * Turns an entity toward a part that may move or vanish, working out the bearing afresh in each
 * Update. While a target is set the behaviour is among its listeners, and Notify forgets the
 * target when it dies, leaves or is deleted; the next Update then finds none and finishes.
 * SetTarget and DropTarget keep the reference and the listener entry in step, so change the target
 * through them.
 */
#include "entities/EntityBehaviorTurnToTarget.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"

#include <cmath>
#include <cstring>

IMPLEMENT_PERSISTENT(CEntityBehaviorTurnToTarget, 2.0f, CEntityBehaviorTurnToAngleBase)

void CEntityBehaviorTurnToTarget::DeclareProperties(CPropertyBuilder<CEntityBehaviorTurnToTarget>& p)
{
  p.Byte("Point Weapon At Target", &CEntityBehaviorTurnToTarget::m_pointWeaponAtTarget, 0);
  p.ObjectRef("Turn to Target", &CEntityBehaviorTurnToTarget::m_target, CLayerPart::GetStaticClassInfo());
  p.Float("Max Dist To Target", &CEntityBehaviorTurnToTarget::m_maxDistToTarget, 0.0f).Unit("Pixels");
  p.Unsigned("Target Must Be Visible", &CEntityBehaviorTurnToTarget::m_targetMustBeVisible, 0);
}

CEntityBehaviorTurnToTarget::~CEntityBehaviorTurnToTarget()
{
  // Without this the target would go on notifying a deleted listener.
  if (CLayerPart* target = m_target.Get()) {
    target->RemoveListener(this);
  }
}

void CEntityBehaviorTurnToTarget::ResetProperties()
{
  DropTarget();
  CEntityBehaviorTurnToAngleBase::ResetProperties();
}

void CEntityBehaviorTurnToTarget::SetTarget(CLayerPart* target)
{
  // Leaving first also covers setting the same target again, which would otherwise add this
  // listener a second time.
  DropTarget();
  m_target.Set(target);
  if (target != nullptr) {
    target->AddListener(this);
  }
}

void CEntityBehaviorTurnToTarget::DropTarget()
{
  if (CLayerPart* target = m_target.Get()) {
    target->RemoveListener(this);
  }
  m_target.Set(nullptr);
}

void CEntityBehaviorTurnToTarget::Notify(CPersistentObject* sender, const char* text)
{
  CLayerPart* target = m_target.Get();
  // Messages from other objects are ignored, as is anything that arrives once the target has been
  // forgotten.
  if (target == nullptr || sender != static_cast<CPersistentObject*>(target)) {
    return;
  }
  // "Delete" and "Leaving Scope" match in any letter case, while "Died" must match exactly.
  if (CompareNoCase(text, "Delete") == 0) {
    // The target's listener list goes with it.
    m_target.Set(nullptr);
  } else if (std::strcmp(text, "Died") == 0 || CompareNoCase(text, "Leaving Scope") == 0) {
    DropTarget();
  }
}

float CEntityBehaviorTurnToTarget::RangeDistanceSquared(const CLayerPart* entity, const CLayerPart* target)
{
  return entity->DistanceSquaredToPart(target, CLayerPart::kInverseVerticalFactor);
}

float CEntityBehaviorTurnToTarget::BearingTo(const CLayerPart* entity, const CLayerPart* target, bool pointWeapon)
{
  // With no offset the bearing is taken from the entity itself rather than from its weapon.
  const SFloatPair* offset = pointWeapon ? entity->GetWeaponOffset() : nullptr;
  return WrapOnceIntoTurn(entity->GetBearingToPart(target, offset, 1.0f));
}

bool CEntityBehaviorTurnToTarget::Update(float step, CEntityAnimated* entity)
{
  CLayerPart* target = m_target.Get();
  if (target == nullptr || entity == nullptr) {
    return false;
  }
  // Squares are compared to spare a root. A target exactly at the maximum is already out of range,
  // so a maximum of 0, the property's default, ends the turn at any distance.
  if (m_maxDistToTarget * m_maxDistToTarget <= RangeDistanceSquared(entity, target)) {
    DropTarget();
    return false;
  }
  const float bearing = BearingTo(entity, target, m_pointWeaponAtTarget != 0);
  if (entity->GetModel() == nullptr) {
    // Without a model there is no turn speed: the turn ends unturned.
    return false;
  }
  const float facing = TurnStep(entity, bearing, step);
  // Both angles lie within a turn but may sit on opposite sides of 0, hence the wrap before the
  // comparison.
  if (std::fabs(WrapOnceIntoHalfTurns(facing - bearing)) > kCloseEnough) {
    return true;
  }
  RestoreStationary(entity);
  // Stops listening as soon as the turn is done, without waiting for the behaviour to be deleted.
  DropTarget();
  return false;
}

CEntityBehavior* CreateTurnToTargetBehavior(CEntityAnimated* entity, CLayerPart* target, float maxDistance,
                                            bool pointWeapon, std::uint32_t mustBeVisible)
{
  // The entity is used before any test, so it must not be null.
  const float distanceSquared = CEntityBehaviorTurnToTarget::RangeDistanceSquared(entity, target);
  const float bearing = CEntityBehaviorTurnToTarget::BearingTo(entity, target, pointWeapon);
  // The same range test as in Update; a behaviour made beyond it would give up on its first step.
  if (maxDistance * maxDistance <= distanceSquared) {
    return nullptr;
  }
  const float off = CEntityBehaviorTurnToAngleBase::WrapOnceIntoHalfTurns(entity->GetFacing() - bearing);
  if (std::fabs(off) <= CEntityBehaviorTurnToAngleBase::kCloseEnough) {
    return nullptr;
  }
  auto* behavior = new CEntityBehaviorTurnToTarget();
  behavior->ResetProperties();
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  behavior->SetMaxDistance(maxDistance);
  // Has to follow ResetProperties, which drops the target.
  behavior->SetTarget(target);
  behavior->SetMustBeVisible(mustBeVisible);
  behavior->SetPointWeapon(pointWeapon);
  return behavior;
}
