/*
 * Sends a player's hovered team-bar slot to the host as one byte when it changes, and hands a
 * received slot to the command handler.
 */
#include "game/messages/TeamBarHoverMessage.h"

#include "game/messages/PlayerCommandHandler.h"
#include "game/players/GamePlayerRecord.h"

CTeamBarHoverMessage& CTeamBarHoverMessage::GetInstance()
{
  static CTeamBarHoverMessage message;
  return message;
}

bool CTeamBarHoverMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int slot) const
{
  // Slot 254 is the highest sent; -1, 255 and 300 all become -1, which the cast below turns into
  // byte 255, no slot.
  const int sent = slot >= 0 && slot < 255 ? slot : -1;
  if (sent == record.lastHoveredTeamBarSlotSent ||
      !CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(sent))) {
    return false;
  }
  // Recorded after the write succeeds, so a failed write leaves the slot to be tried again.
  record.lastHoveredTeamBarSlotSent = sent;
  return true;
}

void CTeamBarHoverMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value == 255) {
    handler.SetHoveredMember(-1, player);
  } else if (IsMemberIndex(handler, value)) {
    handler.SetHoveredMember(value, player);
  }
}
