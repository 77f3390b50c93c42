#pragma once
// CMapNameMessage, host-to-player message 27 and 28: short n, n bytes of a map file name. Names longer than
// kMaxMapNameLength are never written nor taken.

#include "game/messages/HostReportMessage.h"

#include <cstddef>

class CMapNameMessage : public CHostReportMessage
{
public:
  static constexpr std::size_t kMaxMapNameLength = 255;
  bool Write(CNetPacket& packet, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual bool SwitchesMap() const = 0;
};

// Whether a map name from a peer may be loaded: not empty, at most
// CMapNameMessage::kMaxMapNameLength characters, no control character, not
// absolute and no ".." part.
bool IsSafeMapName(const char* name);
