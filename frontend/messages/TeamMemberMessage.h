#pragma once
// The base of the two team messages that name one member, host to player.
// Payload: i32 roster index. Indices outside the roster (-1 among them)
// change nothing.

#include "net/NetPacket.h"

class ITeamSelectionReceiver;

class CTeamMemberMessage : public CNetMessage
{
public:
  void Write(CNetPacket& packet, int rosterIndex);
  bool Receive(CNetPacket& packet, int player) override;

protected:
  virtual void Apply(ITeamSelectionReceiver& screen, int rosterIndex) = 0;
};
