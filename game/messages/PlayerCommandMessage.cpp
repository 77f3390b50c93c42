/*
 * Shared helpers of the player commands: they write a message's type into a packet and test a
 * member index against the team size.
 */
#include "game/messages/PlayerCommandMessage.h"

#include "game/messages/PlayerCommandHandler.h"

bool CPlayerCommandMessage::WriteType(CNetPacket& packet) const
{
  return packet.WriteMessage(this);
}

bool CPlayerCommandMessage::IsMemberIndex(IPlayerCommandHandler& handler, int index)
{
  return index >= 0 && index < handler.GetTeamSize();
}
