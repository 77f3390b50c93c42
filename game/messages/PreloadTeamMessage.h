#pragma once
// CPreloadTeamMessage, host-to-player message 36: int n, n bytes roster members (the low byte of each); nothing is
// written for no members.

#include "game/messages/HostReportMessage.h"

#include <vector>

class CPreloadTeamMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CPreloadTeamMessage"; }
  static CPreloadTeamMessage& GetInstance();
  bool Write(CNetPacket& packet, const std::vector<int>& members) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
