#pragma once
// CStartMissionMessage, host-to-player message 35: string map, string spawn point, int n, n ints roster members.

#include "game/messages/HostReportMessage.h"

#include <vector>

class CStartMissionMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CStartMissionMessage"; }
  static CStartMissionMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* map, const char* spawn, const std::vector<int>& members) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
