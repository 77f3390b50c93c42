#pragma once
// CSelectMessage: tells a team member that it was selected or deselected; the second flag
// is passed through for the receiver.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CSelectMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CSelectMessage";

  CSelectMessage(bool selected, bool secondFlag)
      : CAIMessage(TypeId()), m_selected(selected ? 1 : 0), m_second(secondFlag ? 1 : 0)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  bool IsSelected() const { return m_selected != 0; }
  bool GetSecond() const { return m_second != 0; }

private:
  std::uint8_t m_selected;
  std::uint8_t m_second;
};
