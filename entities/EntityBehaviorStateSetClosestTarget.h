#pragma once
// CEntityBehaviorStateSetClosestTarget: makes the nearest part the entity can
// target its current target. Its settings say what counts: a search radius
// (strictly closer, centre to centre), a vision cone around the facing, the
// valid categories and whether a target must be collideable and have hit
// points. The state-machine AIs hold one per state and read its settings; on
// a stack it finishes one step after it found a target.

#include "entities/EntityBehavior.h"

#include <cstdint>

class CObjectPointerList;

class CEntityBehaviorStateSetClosestTarget : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorStateSetClosestTarget)
public:
  static constexpr float kDegreesToRadians = 0.017453292f;

  // False (and no target) when nothing is in reach.
  bool Begin(CEntityAnimated* entity) override;
  bool Update(float, CEntityAnimated*) override { return false; }
  // The search area: a full ellipse for an all-round cone, else the arc.
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override;

  float GetVisionConeRadians() const { return m_visionCone * kDegreesToRadians; }
  float GetVisionConeDegrees() const { return m_visionCone; }
  void SetVisionConeDegrees(float degrees) { m_visionCone = degrees; }
  std::uint32_t GetMaxDistance() const { return m_maxDistance; }
  void SetMaxDistance(std::uint32_t pixels) { m_maxDistance = pixels; }
  // The category bits as stored; targets are chosen by the low 16.
  void SetValidTargets(std::uint32_t bits) { m_validTargets = bits; }
  // Adds flag bits a target must carry (the state machines insist on
  // collideable targets whatever the data says).
  void RequireFlags(std::uint32_t bits) { m_requiredFlags |= bits; }
  // The flag bits a target must have, Active included.
  std::uint32_t GetRequiredFlags() const;
  std::uint32_t GetValidTargets() const { return m_validTargets & 0xFFFF; }
  // The stored words as they are, for code that sets them aside and puts
  // them back.
  std::uint32_t GetValidTargetBits() const { return m_validTargets; }
  std::uint32_t GetRequiredFlagBits() const { return m_requiredFlags; }
  void SetRequiredFlagBits(std::uint32_t bits) { m_requiredFlags = bits; }
  const CObjectPointerList* GetExclusionList() const { return m_exclusions; }
  // Parts never chosen; not owned.
  void SetExclusionList(const CObjectPointerList* list) { m_exclusions = list; }

private:
  const CObjectPointerList* m_exclusions = nullptr;
  std::uint32_t m_maxDistance = 0;
  float m_visionCone = 90.0f;
  std::uint32_t m_validTargets = 0;
  std::uint32_t m_requiredFlags = 0;
};
