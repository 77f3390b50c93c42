#pragma once
// CCanInterruptMessage: asked of a team member that still has queued orders before the game gives it
// a new one; an AI busy with something that must not be cut short answers 0.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CCanInterruptMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CCanInterruptMessage";

  // The answer is 1 until a receiver refuses.
  CCanInterruptMessage() : CAIMessage(TypeId()) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  bool GetAnswer() const { return m_answer != 0; }
  void SetAnswer(bool answer) { m_answer = answer ? 1 : 0; }

private:
  std::uint8_t m_answer = 1;
};
