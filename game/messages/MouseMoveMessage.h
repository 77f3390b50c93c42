#pragma once
// CMouseMoveMessage, player-to-host message 4: short x, short y; written only when the point differs from the record's
// cursor, which then keeps it.

#include "game/messages/PlayerCommandMessage.h"

struct CGamePlayerRecord;

class CMouseMoveMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CMouseMoveMessage"; }
  static CMouseMoveMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int x, int y) const;
};
