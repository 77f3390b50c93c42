#pragma once
// CByteCommandMessage: the base of the player commands of one byte.

#include "game/PlayerCommandMessage.h"

#include <cstdint>

class CByteCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet, std::uint8_t value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) = 0;
};
