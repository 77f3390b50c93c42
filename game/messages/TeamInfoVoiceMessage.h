#pragma once
// CTeamInfoVoiceMessage, host-to-player message 38: int member id, int item definition whose voice is played.

#include "game/messages/MemberValueReportMessage.h"

class CTeamInfoVoiceMessage : public CMemberValueReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoVoiceMessage"; }
  static CTeamInfoVoiceMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, int member, int value) override;
};
