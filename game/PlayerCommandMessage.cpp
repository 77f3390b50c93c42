/*
 * Holds the one handler that player commands act on, and the checks that messages share: the
 * sender is still a player, the type was written, the member index lies within the team.
 */
#include "game/PlayerCommandMessage.h"

#include "game/PlayerCommandHandler.h"

namespace
{
IPlayerCommandHandler* g_commandHandler = nullptr;
} // namespace

void SetPlayerCommandHandler(IPlayerCommandHandler* handler)
{
  g_commandHandler = handler;
}

IPlayerCommandHandler* GetPlayerCommandHandler()
{
  return g_commandHandler;
}

// The result is null both when no handler is set and when the sender is gone.
IPlayerCommandHandler* CPlayerCommandMessage::SenderHandler(int player)
{
  IPlayerCommandHandler* handler = GetPlayerCommandHandler();
  // A player who left between writing and this step: read and skipped.
  return handler != nullptr && handler->IsPlayer(player) ? handler : nullptr;
}

bool CPlayerCommandMessage::WriteType(CNetPacket& packet) const
{
  return packet.WriteMessage(this);
}

bool CPlayerCommandMessage::IsMemberIndex(IPlayerCommandHandler& handler, int index)
{
  return index >= 0 && index < handler.GetTeamSize();
}
