/*
 * Packs an item index into one byte and unpacks it for the handler.
 */
#include "game/messages/SelectItemMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CSelectItemMessage& CSelectItemMessage::GetInstance()
{
  static CSelectItemMessage message;
  return message;
}

bool CSelectItemMessage::Write(CNetPacket& packet, int item) const
{
  // Index 254 is the highest sent as itself; -1, 255 and 300 all become 255, which Apply turns
  // back into -1.
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(item >= 0 && item < 255 ? item : 255));
}

void CSelectItemMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  handler.SelectItemForPlayer(value == 255 ? -1 : value, player);
}
