#pragma once
// CSetStateMessage: asks the faction AI for a state, which takes effect at its next update.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CSetStateMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CSetStateMessage";

  explicit CSetStateMessage(std::int32_t state) : CAIMessage(TypeId()), m_state(state) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  std::int32_t GetState() const { return m_state; }

private:
  std::int32_t m_state;
};
