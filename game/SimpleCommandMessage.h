#pragma once
// CSimpleCommandMessage: the base of the player commands without payload.

#include "game/PlayerCommandMessage.h"

class CSimpleCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet) const { return WriteType(packet); }

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, int player) = 0;
};
