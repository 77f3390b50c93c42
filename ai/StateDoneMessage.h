#pragma once
// CStateDoneMessage: sent by the state-machine AIs when a state ends. It
// carries nothing but its type.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

class CStateDoneMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CStateDoneMessage";

  CStateDoneMessage() : CAIMessage(CMessageTypeRegistry::GetTypeId(kTypeName)) {}
};
