#pragma once
// CSetCursorMessage, host-to-player message 17: byte cursor index (255 none), string name; written only when either
// differs from what the record last sent.

#include "game/messages/HostReportMessage.h"

struct CGamePlayerRecord;

class CSetCursorMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSetCursorMessage"; }
  static CSetCursorMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int index, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
