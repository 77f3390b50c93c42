#pragma once
// CStateDoneMessage: a faction AI state ended; its state AI hears it.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CStateDoneMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CStateDoneMessage";

  CStateDoneMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
