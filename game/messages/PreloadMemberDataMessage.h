/*
 * Declares a report that carries its roster member as a full int, so it has its own Write and
 * ReadAndApply instead of using a byte base.
 */
#pragma once
// CPreloadMemberDataMessage, host-to-player message 34: int roster member.

#include "game/messages/HostReportMessage.h"

class CPreloadMemberDataMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CPreloadMemberDataMessage"; }
  static CPreloadMemberDataMessage& GetInstance();
  bool Write(CNetPacket& packet, int member) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
