#include "game/SimpleCommandMessage.h"

#include "game/PlayerCommandHandler.h"

bool CSimpleCommandMessage::ReadAndApply(CNetPacket&, IPlayerCommandHandler* handler, int player)
{
  if (handler != nullptr) {
    Apply(*handler, player);
  }
  return true;
}
