#pragma once
// CEnablePlayerMessage: tells a member's player AI whether it takes orders again (sent when a
// stun ends).

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CEnablePlayerMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CEnablePlayerMessage";

  explicit CEnablePlayerMessage(bool enable) : CAIMessage(TypeId()), m_enable(enable ? 1 : 0) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  bool IsEnabled() const { return m_enable != 0; }

private:
  std::uint8_t m_enable;
};
