#pragma once
// CByteReportMessage: the base of the host reports of one byte.

#include "game/messages/HostReportMessage.h"

#include <cstdint>

class CByteReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, std::uint8_t value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, std::uint8_t value) = 0;
};
