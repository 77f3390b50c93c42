/*
 * Packs a member index and four click flags into one byte and unpacks them into a ClickTeamMember
 * call for the sending player.
 */
#include "game/messages/MemberOrderMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CMemberOrderMessage& CMemberOrderMessage::GetInstance()
{
  static CMemberOrderMessage message;
  return message;
}

bool CMemberOrderMessage::Write(CNetPacket& packet, int member, bool add, bool shift, bool ctrl, bool doubleClick) const
{
  if (member < 0 || member > 15) {
    return false;
  }
  // The range check keeps the index out of the flag bits: member 3 with add and ctrl gives 3 + 16
  // + 64 = 83.
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(member + (add ? 16 : 0) + (shift ? 32 : 0) +
                                                                      (ctrl ? 64 : 0) + (doubleClick ? 128 : 0)));
}

void CMemberOrderMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  const int member = value & 15;
  if (IsMemberIndex(handler, member)) {
    handler.ClickTeamMember(member, (value & 16) != 0, (value & 32) != 0, (value & 64) != 0, (value & 128) != 0,
                            player);
  }
}
