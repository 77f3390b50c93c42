/*
 * Sends a vision state as one byte, notes it in the player's record and applies received states
 * for the sender.
 */
#include "game/messages/SetVisionStateMessage.h"

#include "game/messages/PlayerCommandHandler.h"
#include "game/players/GamePlayerRecord.h"

CSetVisionStateMessage& CSetVisionStateMessage::GetInstance()
{
  static CSetVisionStateMessage message;
  return message;
}

bool CSetVisionStateMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int state) const
{
  if (!CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(state))) {
    return false;
  }
  // Reached only when the byte was written, so a refused state does not enter the record.
  record.visionState = state;
  return true;
}

void CSetVisionStateMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // States 0 to 2 pass; others are ignored.
  if (value < kVisionStateCount) {
    handler.SetVisionCones(value, player);
  }
}
