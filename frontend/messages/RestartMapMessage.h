#pragma once
// The escape menu's host-to-player message: restart the map. No payload; the
// machine that receives it restarts the map at its next update step.

#include "net/NetPacket.h"

class CRestartMapMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CRestartMapMessage"; }
  static CRestartMapMessage& GetInstance();

  bool Receive(CNetPacket& packet, int player) override;
};

// Adds the restart message to a packet's message-type list.
void RegisterInGameWindowNetMessage(CNetPacket& packet);
