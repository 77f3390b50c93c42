/*
 * Carries a point from a player to the host: Write puts it into a packet, and ReadAndApply takes
 * it out for the given player.
 */
#pragma once
// CJumpViewMessage, player-to-host message 19: int x, int y.

#include "game/PlayerCommandMessage.h"

class CJumpViewMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CJumpViewMessage"; }
  static CJumpViewMessage& GetInstance();
  bool Write(CNetPacket& packet, int x, int y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};
