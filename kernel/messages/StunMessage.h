#pragma once
// CStunMessage: "CStunMessage", handed to a character that something stuns
// (a stun grenade's explosion, a stunning weapon's hit): the part responsible
// (the receiver may target it), the damage type (filled by the senders, read
// by no receiver), whether the stun effect shows, and the duration.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CStunMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CStunMessage";

  CStunMessage(CLayerPart* stunner, int damageType, bool showEffect, float duration)
      : CAIMessage(TypeId()), m_stunner(stunner), m_damageType(damageType), m_showEffect(showEffect ? 1 : 0),
        m_duration(duration)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  CLayerPart* GetStunner() const { return m_stunner; }
  int GetDamageType() const { return m_damageType; }
  bool ShowsEffect() const { return m_showEffect != 0; }
  float GetDuration() const { return m_duration; }

private:
  CLayerPart* m_stunner;
  std::int32_t m_damageType;
  std::uint8_t m_showEffect;
  float m_duration;
};
