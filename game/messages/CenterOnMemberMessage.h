/*
 * Declares a one-byte player command: the base reads the byte, and Apply gets it as a member index
 * with the player number.
 */
#pragma once
// CCenterOnMemberMessage, player-to-host message 15: member index.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CCenterOnMemberMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CCenterOnMemberMessage"; }
  static CCenterOnMemberMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
