#pragma once
// CSelectedItemActionMessage, player-to-host message 12: 0 switches the selection's charge items off, anything else on.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CSelectedItemActionMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSelectedItemActionMessage"; }
  static CSelectedItemActionMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
