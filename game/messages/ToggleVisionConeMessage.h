/*
 * Declares the player's vision-cone command, which adds a name and an Apply step to the shared
 * bool command.
 */
#pragma once
// CToggleVisionConeMessage, player-to-host message 26

#include "game/messages/BoolCommandMessage.h"

class CToggleVisionConeMessage : public CBoolCommandMessage
{
public:
  const char* GetName() const override { return "CToggleVisionConeMessage"; }
  static CToggleVisionConeMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, bool value, int player) override;
};
