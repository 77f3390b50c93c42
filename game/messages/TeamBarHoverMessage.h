#pragma once
// CTeamBarHoverMessage, player-to-host message 23: team-bar slot, 255 none; written only when it differs from the last
// slot the record sent.

#include "game/messages/ByteCommandMessage.h"

#include <cstdint>

struct CGamePlayerRecord;

class CTeamBarHoverMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CTeamBarHoverMessage"; }
  static CTeamBarHoverMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int slot) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};
