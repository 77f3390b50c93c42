#pragma once
// CEndGameCloseMessage: host to player, no payload: the end game menu's
// Restart Mission. The receiver's open end game menu closes and requests the
// restart at its next update; without one the restart is requested at once.

#include "net/NetPacket.h"

class CEndGameCloseMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEndGameCloseMessage"; }
  static CEndGameCloseMessage& GetInstance();

  bool Receive(CNetPacket& packet, int player) override;
};

// Adds the message to a packet's message-type list.
void RegisterEndGameNetMessage(CNetPacket& packet);
