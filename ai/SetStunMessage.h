#pragma once
// CSetStunMessage: arms a grenade (or tells a weapon) to stun instead of
// doing damage, with the duration and the source to pass on to the stunned.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CSetStunMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CSetStunMessage";

  CSetStunMessage(bool showEffect, bool shouldStun, float duration, CLayerPart* source)
      : CAIMessage(CMessageTypeRegistry::GetTypeId(kTypeName)), m_showEffect(showEffect ? 1 : 0),
        m_shouldStun(shouldStun ? 1 : 0), m_duration(duration), m_source(source)
  {
  }

  bool ShowsEffect() const { return m_showEffect != 0; }
  bool ShouldStun() const { return m_shouldStun != 0; }
  float GetDuration() const { return m_duration; }
  CLayerPart* GetSource() const { return m_source; }

private:
  std::uint8_t m_showEffect;
  std::uint8_t m_shouldStun;
  float m_duration;
  CLayerPart* m_source;
};
