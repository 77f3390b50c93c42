/*
 * Declares a host report without a payload value: Apply gets the handler alone, and GetInstance
 * returns the one shared message.
 */
#pragma once
// CCloseMessageWindowMessage, host-to-player message 21

#include "game/messages/SimpleReportMessage.h"

class CCloseMessageWindowMessage : public CSimpleReportMessage
{
public:
  const char* GetName() const override { return "CCloseMessageWindowMessage"; }
  static CCloseMessageWindowMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler) override;
};
