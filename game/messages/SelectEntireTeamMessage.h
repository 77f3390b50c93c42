/*
 * Declares a command without values, so Apply has nothing to range-check and needs only the
 * handler and the sender.
 */
#pragma once
// CSelectEntireTeamMessage, player-to-host message 8

#include "game/messages/SimpleCommandMessage.h"

class CSelectEntireTeamMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CSelectEntireTeamMessage"; }
  static CSelectEntireTeamMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};
