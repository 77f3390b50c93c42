/*
 * Carries a part name to the host, which acts on one fixed name and reads and ignores the rest.
 */
#include "game/messages/DestroyByNameMessage.h"

#include "game/messages/PlayerCommandHandler.h"

#include <string_view>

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

bool CDestroyByNameMessage::Receive(CNetPacket& packet, int player)
{
  std::string_view name;
  if (!packet.ReadStringView(name)) {
    return false;
  }
  IPlayerCommandHandler* handler = SenderHandler(player);
  // Any other name would let a player blow up any named destructible.
  if (handler != nullptr && name == kRemoteMineName) {
    // The constant is passed on, not the received view, because a string_view need not be
    // zero-terminated.
    handler->DestroyByName(kRemoteMineName, player);
  }
  return true;
}
