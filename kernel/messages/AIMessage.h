#pragma once
// CAIMessage: a message offered to parts and their AIs: a registered type id,
// a handled flag that an AI sets when it acted on the message, and the
// payload, which each message class adds as its own fields.

#include <cstdint>

class CAIMessage
{
public:
  explicit CAIMessage(std::uint32_t type) : m_type(type) {}
  // The type registered under the name.
  explicit CAIMessage(const char* typeName);
  CAIMessage(const CAIMessage&) = default;
  CAIMessage& operator=(const CAIMessage&) = default;
  virtual ~CAIMessage() = default;

  std::uint32_t GetType() const { return m_type; }
  bool IsHandled() const { return m_handled != 0; }
  void SetHandled(bool handled) { m_handled = handled ? 1 : 0; }

  // Whether the message is of the type registered under the name.
  static bool IsType(const CAIMessage& message, const char* name);

private:
  std::uint32_t m_type;
  std::uint8_t m_handled = 0;
};
