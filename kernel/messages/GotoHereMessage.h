#pragma once
// CGotoHereMessage: sends an enemy to a point (the centre of a part the content named).

#include "core/ScalarProperties.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CGotoHereMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CGotoHereMessage";

  explicit CGotoHereMessage(const SFloatPair& point) : CAIMessage(TypeId()), m_point(point) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  const SFloatPair& GetPoint() const { return m_point; }

private:
  SFloatPair m_point;
};
