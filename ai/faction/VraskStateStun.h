#pragma once
// CVraskStateStun: the enemy is stunned. Its stun AI plays the fall and the
// recovery; once that is done the AI moves on to "Next State". While stunned
// the enemy ignores calls to investigate.

#include "ai/faction/VraskState.h"

#include <cstdint>

class CVraskStateStun : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateStun)
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  bool UsesVision() override { return false; }

  std::int32_t GetNextState() const { return m_nextState; }
  void SetNextState(std::int32_t state) { m_nextState = state; }

private:
  std::int32_t m_nextState = 10;
  std::uint32_t m_oldFlags = 0;
};
