#pragma once
// CTeamBarFlagsMessage, host-to-player message 22: selected bits, voice bits; written only when either differs from the
// last sent (both 255 at first).

#include "game/messages/HostReportMessage.h"

#include <cstdint>

struct CGamePlayerRecord;

class CTeamBarFlagsMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamBarFlagsMessage"; }
  static CTeamBarFlagsMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, std::uint8_t selected, std::uint8_t voice) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
