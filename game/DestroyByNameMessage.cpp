/*
 * Carries a part name to the host, which acts on it only when it equals kRemoteMineName.
 */
#include "game/DestroyByNameMessage.h"

#include "game/PlayerCommandHandler.h"

#include <cstring>
#include <memory>

CDestroyByNameMessage& CDestroyByNameMessage::GetInstance()
{
  static CDestroyByNameMessage message;
  return message;
}

bool CDestroyByNameMessage::Write(CNetPacket& packet, const char* name) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteString(name != nullptr ? name : "");
  return true;
}

bool CDestroyByNameMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  // The unique_ptr frees the array from ReadString on each way out; the handler only borrows the
  // name.
  std::unique_ptr<char[]> name(packet.ReadString());
  if (name == nullptr) {
    return false;
  }
  // Any other name would let a player blow up any named destructible.
  if (handler != nullptr && std::strcmp(name.get(), kRemoteMineName) == 0) {
    handler->DestroyByName(name.get(), player);
  }
  // A name that was not acted on still counts as read.
  return true;
}
