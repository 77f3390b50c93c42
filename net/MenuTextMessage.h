#pragma once
// CMenuTextMessage: host to player, a text for the player's root window and
// a mode flag (true after a completed mission, false after a failed one).
// Wire form: the type number, the text (NetPacket string), the mode (bool
// byte). Only the host's texts are taken; they are shown, never used as
// formats.

#include "net/NetPacket.h"

class CMenuTextMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CMenuTextMessage"; }
  static CMenuTextMessage& GetInstance();

  // Nothing into a packet that does not know the type.
  void Write(CNetPacket& packet, const char* text, bool mode);
  // False for a message cut short or not sent by the host.
  bool Receive(CNetPacket& packet, int player) override;
};
