#include "game/PlayerCommandMessage.h"

#include "game/PlayerCommandHandler.h"

#include <cstdint>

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

bool CPlayerCommandMessage::Receive(CNetPacket& packet, int player)
{
  IPlayerCommandHandler* handler = GetPlayerCommandHandler();
  if (handler != nullptr && !handler->IsPlayer(player)) {
    // A player who left between writing and this step: read and skipped.
    handler = nullptr;
  }
  return ReadAndApply(packet, handler, player);
}

bool CPlayerCommandMessage::WriteType(CNetPacket& packet) const
{
  const std::uint32_t before = packet.GetLength();
  packet.WriteMessageType(this);
  return packet.GetLength() != before;
}

bool CPlayerCommandMessage::IsMemberIndex(IPlayerCommandHandler& handler, int index)
{
  return index >= 0 && index < handler.GetTeamSize();
}
