/*
 * Declares the shared message object through which a player asks the host to jump its view to a
 * given point.
 */
#pragma once
// CJumpViewMessage, player-to-host message 19: int x, int y.

#include "game/messages/PlayerCommandMessage.h"

class CJumpViewMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CJumpViewMessage"; }
  static CJumpViewMessage& GetInstance();
  bool Write(CNetPacket& packet, int x, int y) const;
};
