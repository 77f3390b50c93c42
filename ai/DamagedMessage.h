#pragma once
// CDamagedMessage: "Damaged", handed to an entity that took damage and still
// lives, so that its AIs can react. A first version with the payload only:
// the AIs that react come with the AI subsystem, and the source is kept
// whatever its class until characters exist to narrow it to an attacker.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CDamagedMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "Damaged";

  CDamagedMessage(float amount, int damageType, CLayerPart* source)
      : CAIMessage(CMessageTypeRegistry::GetTypeId(kTypeName)), m_amount(amount), m_damageType(damageType),
        m_source(source)
  {
  }

  float GetAmount() const { return m_amount; }
  int GetDamageType() const { return m_damageType; }
  CLayerPart* GetSource() const { return m_source; }

private:
  float m_amount;
  std::int32_t m_damageType;
  CLayerPart* m_source;
};
