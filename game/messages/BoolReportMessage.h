#pragma once
// CBoolReportMessage: the base of the host reports of one bool.

#include "game/messages/HostReportMessage.h"

class CBoolReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, bool value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, bool value) = 0;
};
