#pragma once
// CDeactivateAIMessage: sends an enemy's state machine to its inactive state.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CDeactivateAIMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CDeactivateAIMessage";

  CDeactivateAIMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
