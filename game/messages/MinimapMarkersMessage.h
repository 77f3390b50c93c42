#pragma once
// CMinimapMarkersMessage, host-to-player message 44: int n, n bytes of minimap markers, two a marker; nothing is
// written for n = 0.

#include "game/messages/HostReportMessage.h"

#include <cstddef>
#include <cstdint>

class CMinimapMarkersMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CMinimapMarkersMessage"; }
  static CMinimapMarkersMessage& GetInstance();
  bool Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count) const;
  // The host's own player: the bytes go straight to its minimap.
  void CopyLocal(const std::uint8_t* bytes, std::size_t count) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
