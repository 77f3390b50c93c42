#pragma once
// CMouseButtonMessage, player-to-host message 5: byte button + 32 pressed + 64 double click, short x, short y.

#include "game/messages/PlayerCommandMessage.h"

#include <cstdint>

class CMouseButtonMessage : public CPlayerCommandMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;
  const char* GetName() const override { return "CMouseButtonMessage"; }
  static CMouseButtonMessage& GetInstance();
  static constexpr std::uint8_t kPressedBit = 32;
  static constexpr std::uint8_t kDoubleBit = 64;
  bool Write(CNetPacket& packet, int button, int x, int y, bool pressed, bool doubleClick) const;
};
