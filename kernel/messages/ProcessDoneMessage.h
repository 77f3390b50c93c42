#pragma once
// CProcessDoneMessage: tells a team member that its process is done, so that it takes back its
// remembered move state.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CProcessDoneMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CProcessDoneMessage";

  CProcessDoneMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
