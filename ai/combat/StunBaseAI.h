#pragma once
// CStunBaseAI: the abstract base of the stun reactions: how long the entity
// lies stunned and whether the stun's warp effect shows. A stun message's
// receiver copies both into its stun AI before the stun starts.

#include "kernel/LayerPartAI.h"

#include <cstdint>

class CStunBaseAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CStunBaseAI)
public:
  float GetTimeToStun() const { return m_timeToStun; }
  void SetTimeToStun(float seconds) { m_timeToStun = seconds; }
  bool ShowsEffect() const { return m_showEffect != 0; }
  void SetShowEffect(bool show) { m_showEffect = show ? 1 : 0; }

private:
  float m_timeToStun = 30.0f;
  std::uint8_t m_showEffect = 1;
};
