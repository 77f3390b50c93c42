#pragma once
// CMouseMoveMessage, player-to-host message 4: short x, short y; written only when the point differs from the record's
// cursor, which then keeps it.

#include "game/PlayerCommandMessage.h"

struct CGamePlayerRecord;

class CMouseMoveMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CMouseMoveMessage"; }
  static CMouseMoveMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int x, int y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};
