/*
 * Packs a member index and a flag into one byte and unpacks them again for UseItemOnMember.
 */
#include "game/messages/MemberClickMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CMemberClickMessage& CMemberClickMessage::GetInstance()
{
  static CMemberClickMessage message;
  return message;
}

bool CMemberClickMessage::Write(CNetPacket& packet, int member, bool flag) const
{
  if (member < 0 || member > 127) {
    return false;
  }
  // Index 5 with the flag set travels as 5 + 128 = 133, and Apply masks it back to 5.
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(member + (flag ? 128 : 0)));
}

void CMemberClickMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  const int member = value & 127;
  if (IsMemberIndex(handler, member)) {
    handler.UseItemOnMember(member, (value & 128) != 0, player);
  }
}
