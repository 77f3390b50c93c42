#pragma once
// CSelectItemMessage, player-to-host message 6: item definition index, 255 none.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CSelectItemMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSelectItemMessage"; }
  static CSelectItemMessage& GetInstance();
  // -1 (or any index beyond a byte) is written as 255.
  bool Write(CNetPacket& packet, int item) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
