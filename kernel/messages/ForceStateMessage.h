#pragma once
// CForceStateMessage: switches the faction AI to a state at once, without ending or beginning
// states.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CForceStateMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CForceStateMessage";

  explicit CForceStateMessage(std::int32_t state) : CAIMessage(TypeId()), m_state(state) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  std::int32_t GetState() const { return m_state; }

private:
  std::int32_t m_state;
};
