#pragma once
// CSimpleReportMessage: the base of the host reports without payload.

#include "game/messages/HostReportMessage.h"

class CSimpleReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet) const { return WriteType(packet); }

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler) = 0;
};
