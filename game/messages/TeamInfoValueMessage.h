#pragma once
// CTeamInfoValueMessage, host-to-player message 26: byte member id, float health fraction, bool show (a hit shows).

#include "game/messages/HostReportMessage.h"

class CTeamInfoValueMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoValueMessage"; }
  static CTeamInfoValueMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, float fraction, bool show) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
