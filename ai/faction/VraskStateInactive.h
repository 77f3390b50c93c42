#pragma once
// CVraskStateInactive: the enemy is switched off. It plays its shut-down
// sequence and then stands still until an activation plays the sequence
// backwards and returns the AI to the state it came from.

#include "ai/faction/VraskState.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"

#include <cstdint>

class CVraskStateInactive : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInactive)
public:
  enum ESubState : std::int32_t {
    ShuttingDown = 0,
    ShutDown = 1,
    Activating = 2,
  };

  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  bool UsesVision() override { return false; }

  std::int32_t GetSubState() const { return m_subState; }
  CEntityBehaviorPlaySequenceOnce& GetPlayBehavior() { return m_play; }

private:
  CEntityBehaviorPlaySequenceOnce m_play;
  std::int32_t m_subState = ShuttingDown;
};
