/*
 * A message without payload: its type id says everything, and is looked up by name on first use
 * and then kept.
 */
#pragma once
// CDoneInvestigatingMessage: the investigation of a point is over.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CDoneInvestigatingMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CDoneInvestigatingMessage";

  CDoneInvestigatingMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
