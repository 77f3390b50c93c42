#pragma once
// The team selection's three host-to-player messages and what they act on.
// Only the host decides the chosen team: it writes every change into the
// host-to-player packet of every player record, its own record 0 included,
// and each machine applies the change when the message arrives. The
// messages act on the team selection screen open on the receiving machine;
// with none open they are read and dropped.

#include <vector>

class CNetPacket;

// What a received team message asks of the open team selection screen. The
// roster indices handed on are inside the roster; each at most once in a
// chosen team.
class ITeamSelectionReceiver
{
public:
  virtual ~ITeamSelectionReceiver() = default;
  virtual void ReceiveTeamChosen(const std::vector<int>& team) = 0;
  virtual void ReceiveMemberAdded(int rosterIndex) = 0;
  virtual void ReceiveMemberRemoved(int rosterIndex) = 0;
};

// The receiver set here, else the team selection screen open for the game
// being served; null while none is open.
void SetOpenTeamSelection(ITeamSelectionReceiver* receiver);
ITeamSelectionReceiver* GetOpenTeamSelection();

// A client applies team changes only from the host (the packet of record 0,
// which on the host carries its own copies).
bool IsTeamMessageFromHost(int player);
// Whether the index names a character of the running game's roster.
bool IsLiveRosterIndex(int index);

// CTeamChosenMessage, CTeamAddMemberMessage, CTeamRemoveMemberMessage, in
// that order, on the host-to-player packet.
void RegisterTeamSelectionMessages(CNetPacket& hostToPlayer);
