/*
 * Declares a player command without a payload value: Apply gets the handler and the player number,
 * and GetInstance returns the shared message.
 */
#pragma once
// CJumpToControlledMessage, player-to-host message 20

#include "game/messages/SimpleCommandMessage.h"

class CJumpToControlledMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CJumpToControlledMessage"; }
  static CJumpToControlledMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};
