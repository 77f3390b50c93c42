#pragma once
// CStunAI: the entity falls over, lies stunned under a shimmering warp effect
// for "Time To Stun" seconds, gets up, and reports "AI Done". From the end of
// the fall to the end of getting up the entity is not collideable and carries
// the category bit that makes it immune to psyche displacement; the flag
// bits it had are kept in "OldFlag" and given back. The fall and get-up
// animations are driven by the AI itself, not by the entity's behaviour
// stack. All run-time state is in properties, so a stun survives a save.

#include "ai/combat/StunBaseAI.h"
#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "kernel/effects/SimpleWarpEffect.h"

#include <cstdint>

class CEntityAnimated;

class CStunAI : public CStunBaseAI
{
  DECLARE_PERSISTENT(CStunAI)
public:
  enum EStunState : std::int32_t {
    StunStart = 0,
    StunFalling = 1,
    StunWaiting = 2,
    StunGettingUp = 3,
    StunDone = 4,
  };

  CStunAI() = default;
  // Releases the entity it is attached to.
  ~CStunAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  // Loads the stun effect's sequence now, so the first stun does not.
  void AfterLoad() override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;

  EStunState GetState() const { return static_cast<EStunState>(m_state); }
  float GetCountDown() const { return m_countDown; }
  std::uint32_t GetOldFlag() const { return m_oldFlag; }
  CLayerPart* GetAttachedTo() const { return m_attachedTo.Get(); }
  CSimpleWarpEffect* GetWarpEffect() const { return m_warpEffect.Get(); }
  void SetIgnoreBegin(bool ignore) { m_ignoreBegin = ignore ? 1 : 0; }

  // The sequence table's index of "Stun Effect", loading it; -1 without one.
  static int FindStunEffect();
  // The category bit of "Immune to Psyche Displacement" in the part's game
  // (0 without one).
  static std::uint32_t GetImmunityBit(const CLayerPart* part);

private:
  void StartFalling(CEntityAnimated* entity);
  // Plays the current sequence on; true once it is over (or there is none).
  bool PlaySequence(CEntityAnimated* entity, float step);
  void StartGettingUp(CEntityAnimated* entity);
  void Finish(CLayerPart* owner);
  void RestoreFlags(CLayerPart* part);
  // Gives the attached part its flags back, re-enables it and takes the warp
  // effect off.
  void Release();
  void RemoveWarpEffect(CLayerPart* part);

  std::int32_t m_state = StunStart;
  CRefString m_dieSequence;
  CRefString m_deadSequence;
  CRefString m_standUpSequence;
  std::uint32_t m_oldFlag = 0;
  TObjectPtr<CSimpleWarpEffect> m_warpEffect;
  TObjectPtr<CEntityBehaviorPlaySequenceOnce> m_currentSequence;
  float m_countDown = 0.0f;
  TWeakRef<CLayerPart> m_attachedTo{this};
  std::uint8_t m_ignoreBegin = 0;
};
