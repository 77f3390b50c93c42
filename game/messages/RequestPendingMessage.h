/*
 * Declares a command whose arrival is its whole content; Apply learns nothing but the handler and
 * the sender.
 */
#pragma once
// CRequestPendingMessage, player-to-host message 16

#include "game/messages/SimpleCommandMessage.h"

class CRequestPendingMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CRequestPendingMessage"; }
  static CRequestPendingMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};
