#pragma once
// CSimpleCommandMessage: the base of the player commands without payload.

#include "game/messages/PlayerCommandMessage.h"

class CSimpleCommandMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) final;
  bool Write(CNetPacket& packet) const { return WriteType(packet); }

protected:
  virtual void Apply(IPlayerCommandHandler& handler, int player) = 0;
};
