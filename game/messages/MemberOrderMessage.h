#pragma once
// CMemberOrderMessage, player-to-host message 7: member index (bits 0 to 3) and the add, Shift, Ctrl and double flags
// (bits 4 to 7).

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

class CMemberOrderMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CMemberOrderMessage"; }
  static CMemberOrderMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, bool add, bool shift, bool ctrl, bool doubleClick) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
