#pragma once
// CSetMovementModeMessage, player-to-host message 11: 0 crouch, 1 walk, 2 run, 3 run and then back to the previous
// mode.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CSetMovementModeMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetMovementModeMessage"; }
  static CSetMovementModeMessage& GetInstance();
  static constexpr int kModeCount = 4;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
