/*
 * Declares a player command whose Apply gets no payload value, just the handler and the player
 * number.
 */
#pragma once
// CCancelOrdersMessage, player-to-host message 28

#include "game/messages/SimpleCommandMessage.h"

class CCancelOrdersMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CCancelOrdersMessage"; }
  static CCancelOrdersMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};
