#pragma once
// CActivateAIMessage: wakes an enemy's state machine from its inactive state.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CActivateAIMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CActivateAIMessage";

  CActivateAIMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
