#pragma once
// CMemberValueReportMessage: the base of the host reports of two ints, a member id and a value.

#include "game/messages/HostReportMessage.h"

class CMemberValueReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, int member, int value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, int member, int value) = 0;
};
