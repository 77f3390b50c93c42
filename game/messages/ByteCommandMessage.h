#pragma once
// CByteCommandMessage: the base of the player commands of one byte.

#include "game/messages/PlayerCommandMessage.h"

#include <cstdint>

class CByteCommandMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) final;
  bool Write(CNetPacket& packet, std::uint8_t value) const;

protected:
  virtual void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) = 0;
};
