#pragma once
// CFailedTargetMessage: a chasing AI gave up on its target and tells its owner.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CFailedTargetMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CFailedTargetMessage";

  explicit CFailedTargetMessage(CLayerPart* target) : CAIMessage(TypeId()), m_target(target) {}

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  CLayerPart* GetTarget() const { return m_target; }

private:
  CLayerPart* m_target;
};
