#pragma once
// CSelectionBoxMessage, host-to-player message 18: byte 0 (hide), or byte 1 and four shorts left, top, right, bottom; a
// rectangle is written only when it differs from the last sent.

#include "game/messages/HostReportMessage.h"

struct CGamePlayerRecord;
struct CRect;

class CSelectionBoxMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSelectionBoxMessage"; }
  static CSelectionBoxMessage& GetInstance();
  // Null hides the box and forgets the last rectangle.
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, const CRect* rect) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};
