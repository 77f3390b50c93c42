#pragma once
// COrvaneSkeletonAI: the game's older skeleton. On top of the state machine
// it listens for noises while patrolling, ignores weapon discharges, runs a
// collide action while patrolling, and works out its attack range from the
// strike radius of the character's primary weapon at every update (so the
// range stored in a file is neither read nor written). Content should move
// to the faction AI; every update says so on the debug channel.

#include "ai/skeleton/SkeletonAI.h"

#include <cstdint>

class COrvaneSkeletonAI : public CSkeletonAI
{
  DECLARE_PERSISTENT(COrvaneSkeletonAI)
public:
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;

  void SetCollideAction(CAction* action);
  void SetListenForTarget(bool listen) { m_listenForTarget = listen ? 1 : 0; }

private:
  void UpdateAttackRange(CLayerPart* owner);
  void ListenForTarget(CLayerPart* owner);

  TObjectPtr<CAction> m_collideAction;
  std::uint8_t m_listenForTarget = 1;
};
