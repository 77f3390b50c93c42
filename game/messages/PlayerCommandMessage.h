#pragma once
// CPlayerCommandMessage: the base of the player commands, player-to-host
// messages 3 to 29 (CPlayerReadyMessage and CRequestObjectivesMessage live
// in net/), each in its own file pair. Every command is written into
// the local player's player-to-host packet (record 0) on a host and a client
// alike; the host reads it for the sender, checks every value a peer chose
// (indices against the game's limits, floats finite, texts cleaned) and calls
// the sender's operation of IPlayerCommandHandler. A message whose values are
// out of range is read whole and ignored, so the rest of the packet still
// applies; one cut short fails and drops the rest.
//
// Each writer answers whether it wrote; a packet that does not know the type
// gets nothing.
//
// The sender must be a player of the table and a handler must be set, else
// the message is read and dropped.

#include "game/messages/PlayerCommandHandler.h"
#include "net/NetPacket.h"

class CPlayerCommandMessage : public CNetMessage
{
protected:
  // The handler to apply a payload read whole for the sender; null when
  // nothing is to be applied. Each command's Receive reads its payload first
  // and asks this after: a cut message costs no sender check, and the read
  // and the application take one indirect call instead of two.
  // In line: every command asks it.
  static IPlayerCommandHandler* SenderHandler(int player)
  {
    IPlayerCommandHandler* handler = GetPlayerCommandHandler();
    // A player who left between writing and this step: read and skipped.
    return handler != nullptr && handler->IsPlayer(player) ? handler : nullptr;
  }
  // Writes the type; false when the packet does not know it.
  bool WriteType(CNetPacket& packet) const;
  // A member index or team-bar slot the sender's game knows.
  static bool IsMemberIndex(IPlayerCommandHandler& handler, int index);
};

// Selection groups 0 to 5.
inline constexpr int kSelectionGroupCount = 6;
