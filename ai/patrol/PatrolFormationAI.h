#pragma once
// CPatrolFormationAI: keeps its character at an offset from a leader, turned
// with the leader's facing. It plans again twice a second when the character
// is more than 16 pixels from its place, and a follower left far behind walks
// up to 1.2 times faster. A follower without a leader (none named, none
// found, or the leader gone) stands where it is.

#include "ai/patrol/PatrolBaseAI.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorMoveToPos.h"

#include <cstdint>

class CEntityAnimated;

class CPatrolFormationAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CPatrolFormationAI)
public:
  static constexpr float kReplanInterval = 0.5f;
  // Within this (squared, vertical differences counted 1.4029851 times) of
  // its place a follower is not sent anywhere.
  static constexpr float kCloseEnoughSquared = 256.0f;
  // Beyond this (squared) from its destination a follower speeds up.
  static constexpr float kCatchUpSquared = 1024.0f;
  static constexpr float kMostCatchUp = 1.2f;

  // The leader's "Delete" forgets the leader.
  void Notify(CPersistentObject* sender, const char* text) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // The leader's centre plus the offset turned by the leader's facing.
  SFloatPair GetFormationPoint(const CLayerPart* leader) const;

  void SetWhoToFollow(const char* targetName) { m_whoToFollow.Set(targetName); }
  void SetOffset(const SFloatPair& offset) { m_offset = offset; }
  CEntityAnimated* GetPartToFollow() const;
  bool GetNeedToRestart() const { return m_needToRestart != 0; }
  float GetReplanTimer() const { return m_replanTimer; }
  void SetReplanTimer(float seconds) { m_replanTimer = seconds; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }

private:
  COwnedText m_whoToFollow;
  SFloatPair m_offset{0.0f, 0.0f};
  CEntityBehaviorMoveToPos m_move;
  TWeakRef<CLayerPart> m_partToFollow{this};
  std::uint8_t m_needToRestart = 0;
  // Not saved: a loaded follower plans again at its first update.
  float m_replanTimer = 0.0f;
};
