#pragma once
// CBoolCommandMessage: the base of the player commands of one bool.

#include "game/messages/PlayerCommandMessage.h"

class CBoolCommandMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) final;
  bool Write(CNetPacket& packet, bool value) const;

protected:
  virtual void Apply(IPlayerCommandHandler& handler, bool value, int player) = 0;
};
