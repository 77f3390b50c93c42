#pragma once
// CBoolCommandMessage: the base of the player commands of one bool.

#include "game/PlayerCommandMessage.h"

class CBoolCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet, bool value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, bool value, int player) = 0;
};
