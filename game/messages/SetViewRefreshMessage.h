/*
 * Declares a bool command that adds only its name, its shared instance and the Apply step to
 * CBoolCommandMessage.
 */
#pragma once
// CSetViewRefreshMessage, player-to-host message 29: leaving play sends false.

#include "game/messages/BoolCommandMessage.h"

class CSetViewRefreshMessage : public CBoolCommandMessage
{
public:
  const char* GetName() const override { return "CSetViewRefreshMessage"; }
  static CSetViewRefreshMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, bool value, int player) override;
};
