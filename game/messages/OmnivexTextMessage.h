#pragma once
// COmnivexTextMessage: the host shows a player a scanner text. The message is
// one string; the player's game keeps it as its scanner text
// (COrvaneInfoItem::SetOmnivexText). Only the host's messages are taken.

#include "net/NetPacket.h"

class COmnivexTextMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "COmnivexTextMessage"; }
  static COmnivexTextMessage& GetInstance();

  // Nothing into a packet that does not know the type.
  void Write(CNetPacket& packet, const char* text);
  // False for a message cut short or not sent by the host.
  bool Receive(CNetPacket& packet, int player) override;
};
