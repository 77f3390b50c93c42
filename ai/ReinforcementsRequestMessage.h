#pragma once
// CReinforcementsRequestMessage: a call for help to the parts that share a category with the
// caller.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CReinforcementsRequestMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CReinforcementsRequestMessage";

  CReinforcementsRequestMessage(CLayerPart* requester, std::int32_t value)
      : CAIMessage(TypeId()), m_requester(requester), m_value(value)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  CLayerPart* GetRequester() const { return m_requester; }
  std::int32_t GetValue() const { return m_value; }

private:
  CLayerPart* m_requester;
  std::int32_t m_value;
};
