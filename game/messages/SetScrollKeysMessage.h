#pragma once
// CSetScrollKeysMessage, player-to-host message 25: scroll-key bits (1 left, 2 right, 4 up, 8 down); written only when
// they differ from the last the record sent.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

struct CGamePlayerRecord;

class CSetScrollKeysMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetScrollKeysMessage"; }
  static CSetScrollKeysMessage& GetInstance();
  static constexpr int kAllScrollBits = 15;
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int direction) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
