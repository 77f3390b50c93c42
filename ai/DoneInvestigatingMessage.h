/*
 * Tells AIs that an investigation has ended; the type id is the whole message.
 */
#pragma once
// CDoneInvestigatingMessage: the investigation of a point is over.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

#include <cstdint>

class CDoneInvestigatingMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CDoneInvestigatingMessage";

  CDoneInvestigatingMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    // The registry is asked on the first call; later calls reuse the id.
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }
};
