#pragma once
// CMemberResponseMessage, host-to-player message 37: int member id, int fail-response field (-1 the generic response).

#include "game/messages/MemberValueReportMessage.h"

class CMemberResponseMessage : public CMemberValueReportMessage
{
public:
  const char* GetName() const override { return "CMemberResponseMessage"; }
  static CMemberResponseMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, int member, int value) override;
};
