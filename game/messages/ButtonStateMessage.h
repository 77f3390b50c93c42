#pragma once
// CButtonStateMessage, host-to-player message 46: int button kind, bool multi-move flag.

#include "game/messages/HostReportMessage.h"

class CButtonStateMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CButtonStateMessage"; }
  static CButtonStateMessage& GetInstance();
  bool Write(CNetPacket& packet, int kind, bool flag) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
