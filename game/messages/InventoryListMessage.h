#pragma once
// CInventoryListMessage, host-to-player message 19: byte n, n × (byte definition, short quantity, 65535 = not counted),
// byte show flag, byte selected definition (255 none).

#include "game/messages/HostReportMessage.h"

#include <vector>

class CInventoryListMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CInventoryListMessage"; }
  static CInventoryListMessage& GetInstance();
  // At most 255 entries travel.
  bool Write(CNetPacket& packet, const std::vector<SInventoryEntry>& items, bool show, int selected) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;

private:
  // The received entries: one list for the whole run.
  std::vector<SInventoryEntry> m_items;
};
