#pragma once
// CEntityBehaviorTurnToTarget: turns an animated entity toward another part,
// or aims its weapon offset at it, at the model's turn speed. It listens to
// the target while it holds one, and gives up when the target goes out of
// range, dies, is deleted or leaves the scope.

#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorTurnToAngleBase.h"

#include <cstdint>

class CLayerPart;

class CEntityBehaviorTurnToTarget : public CEntityBehaviorTurnToAngleBase
{
  DECLARE_PERSISTENT(CEntityBehaviorTurnToTarget)
public:
  ~CEntityBehaviorTurnToTarget() override;

  // Leaves the target first, so a reset never leaves the behaviour among
  // the listeners of a target it forgot.
  void ResetProperties() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  bool Update(float step, CEntityAnimated* entity) override;
  // Draws nothing.
  void DrawDebug(CEntityAnimated*, CFrameInterface*) override {}

  CLayerPart* GetTarget() const { return m_target.Get(); }
  // Joins the target's listeners.
  void SetTarget(CLayerPart* target);
  void SetMaxDistance(float pixels) { m_maxDistToTarget = pixels; }
  void SetPointWeapon(bool point) { m_pointWeaponAtTarget = point ? 1 : 0; }
  void SetMustBeVisible(std::uint32_t value) { m_targetMustBeVisible = value; }

  // The range test's squared distance: y differences count 0.71276593 times.
  static float RangeDistanceSquared(const CLayerPart* entity, const CLayerPart* target);
  // The bearing to the target (or from the weapon offset), wrapped into a turn.
  static float BearingTo(const CLayerPart* entity, const CLayerPart* target, bool pointWeapon);

private:
  // Leaves the target's listeners and forgets it.
  void DropTarget();

  std::uint8_t m_pointWeaponAtTarget = 0;
  TObjectRef<CLayerPart> m_target;
  float m_maxDistToTarget = 0.0f;
  // Carried and saved; the turn does not consult it.
  std::uint32_t m_targetMustBeVisible = 0;
};

// A turn toward the target; none when the target is at the maximum distance
// or farther, or the entity already faces it within 0.1 radian.
CEntityBehavior* CreateTurnToTargetBehavior(CEntityAnimated* entity, CLayerPart* target, float maxDistance,
                                            bool pointWeapon, std::uint32_t mustBeVisible);
