#pragma once
// CTeamChosenMessage, host to player: the team to send down.
// Payload: u8 count, then count x u8 roster index.

#include "net/NetPacket.h"

#include <vector>

class CTeamChosenMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CTeamChosenMessage"; }
  static CTeamChosenMessage& GetInstance();

  // False, with nothing written, when the team holds an index or a count that
  // does not fit one byte: cut short it would send another member.
  bool Write(CNetPacket& packet, const std::vector<int>& team);
  // Indices outside the roster and repeated ones are dropped; a count
  // running past the packet makes the message unreadable.
  bool Receive(CNetPacket& packet, int player) override;
};
