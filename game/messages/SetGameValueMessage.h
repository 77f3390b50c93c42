/*
 * Declares a report with a float payload; it has its own Write and ReadAndApply, which must agree
 * on the same 32-bit form.
 */
#pragma once
// CSetGameValueMessage, host-to-player message 39: float mission time in seconds.

#include "game/messages/HostReportMessage.h"

class CSetGameValueMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSetGameValueMessage"; }
  static CSetGameValueMessage& GetInstance();
  bool Write(CNetPacket& packet, float seconds) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
