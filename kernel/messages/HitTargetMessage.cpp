#include "kernel/messages/HitTargetMessage.h"

#include "kernel/messages/MessageTypeRegistry.h"

namespace
{
// Named at start-up, so that the receivers can compare with the cached id.
const bool kHitTargetRegistered = (CHitTargetMessage::GetTypeId(), true);
} // namespace

std::uint32_t CHitTargetMessage::GetTypeId()
{
  // Asked for on first use too: another start-up registrar may send one
  // before this file's registrar has run.
  static const std::uint32_t type = CMessageTypeRegistry::GetTypeId(kTypeName);
  return type;
}
