#pragma once
// CSetGameFlagMessage, host-to-player message 40: bool paused by the host.

#include "game/messages/BoolReportMessage.h"

class CSetGameFlagMessage : public CBoolReportMessage
{
public:
  const char* GetName() const override { return "CSetGameFlagMessage"; }
  static CSetGameFlagMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, bool value) override;
};
