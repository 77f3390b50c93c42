/*
 * Declares the host's report of one flag for one team member.
 */
#pragma once
// CTeamInfoFlagMessage, host-to-player message 25: byte member id, bool hovering.

#include "game/messages/HostReportMessage.h"

class CTeamInfoFlagMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoFlagMessage"; }
  static CTeamInfoFlagMessage& GetInstance();
  // The member id is cut to its low byte, so it must lie in 0 to 255.
  bool Write(CNetPacket& packet, int member, bool flag) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
