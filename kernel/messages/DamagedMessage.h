#pragma once
// CDamagedMessage: "CDamagedMessage", handed by a destructible entity that
// took damage and survived to itself, so that its AIs react: the amount, the
// damage type, the source part and the attacker (the source when it is a
// character, else none).

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CDamagedMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CDamagedMessage";

  CDamagedMessage(float amount, int damageType, CLayerPart* source, CLayerPart* attacker)
      : CAIMessage(TypeId()), m_amount(amount), m_damageType(damageType), m_source(source), m_attacker(attacker)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  float GetAmount() const { return m_amount; }
  int GetDamageType() const { return m_damageType; }
  CLayerPart* GetSource() const { return m_source; }
  CLayerPart* GetAttacker() const { return m_attacker; }

private:
  float m_amount;
  std::int32_t m_damageType;
  CLayerPart* m_source;
  CLayerPart* m_attacker;
};
