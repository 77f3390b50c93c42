#pragma once
// CPauseActorMessage: pauses (1) or resumes (0) an enemy's state machine while a script runs.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CPauseActorMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CPauseActorMessage";

  explicit CPauseActorMessage(bool pause) : CAIMessage(TypeId()), m_pause(pause ? 1 : 0) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  bool ShouldPause() const { return m_pause != 0; }

private:
  std::uint8_t m_pause;
};
