#pragma once
// CVraskStatePaused: runs instead of the current state while the actor is
// paused. It keeps a living animated owner idling; the current state is not
// ended, so it takes up where it stood once the pause is over.

#include "ai/faction/VraskState.h"
#include "entities/EntityBehaviorIdle.h"

#include <cstdint>

class CVraskStatePaused : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePaused)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool UsesVision() override { return true; }

  bool IsIdleStarted() const { return m_idleStarted != 0; }
  CEntityBehaviorIdle& GetIdleBehavior() { return m_idle; }

private:
  CEntityBehaviorIdle m_idle;
  std::uint8_t m_idleStarted = 0;
};
