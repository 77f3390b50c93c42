#pragma once
// CSetVisionStateMessage, player-to-host message 24: always written; the record keeps the state.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

struct CGamePlayerRecord;

// Vision states: 0 off, 1 choosing the part to watch, 2 watching it.
inline constexpr int kVisionStateCount = 3;

class CSetVisionStateMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetVisionStateMessage"; }
  static CSetVisionStateMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int state) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
