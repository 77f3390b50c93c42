#pragma once
// CSetStunMessage: "CSetStunMessage", sent by the projectile-throwing action
// to the projectile it made: two flags (show the stun effect, stun instead of
// damaging), the duration and the source part, which a grenade keeps for its
// explosion.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CSetStunMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CSetStunMessage";

  CSetStunMessage(bool showEffect, bool shouldStun, float duration, CLayerPart* source)
      : CAIMessage(TypeId()), m_showEffect(showEffect ? 1 : 0), m_shouldStun(shouldStun ? 1 : 0), m_duration(duration),
        m_source(source)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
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
