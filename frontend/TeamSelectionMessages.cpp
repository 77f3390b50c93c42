/*
 * Registers the host's team selection messages with a packet, and keeps the receiver they concern
 * along with checks on sender and roster index.
 */
#include "frontend/TeamSelectionMessages.h"

#include "core/EngineState.h"
#include "frontend/TeamAddMemberMessage.h"
#include "frontend/TeamChosenMessage.h"
#include "frontend/TeamRemoveMemberMessage.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"
#include "net/NetSession.h"

namespace
{
// Not owned: it has to be set to null before the receiver is destroyed.
ITeamSelectionReceiver* g_openTeamSelection = nullptr;
const bool kOpenTeamSelectionResetAdded = AddEngineStateReset([] { g_openTeamSelection = nullptr; });
} // namespace

void SetOpenTeamSelection(ITeamSelectionReceiver* receiver)
{
  g_openTeamSelection = receiver;
}

ITeamSelectionReceiver* GetOpenTeamSelection()
{
  return g_openTeamSelection;
}

bool IsTeamMessageFromHost(int player)
{
  return player == CNetSession::kHostId;
}

// With 12 roster entries, 0 to 11 pass while -1 and 12 fail.
bool IsLiveRosterIndex(int index)
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  return state != nullptr && index >= 0 && index < state->GetRosterCount();
}

void RegisterTeamSelectionMessages(CNetPacket& hostToPlayer)
{
  // The registered pointers stay valid because each message is a function static.
  hostToPlayer.RegisterMessage(&CTeamChosenMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CTeamAddMemberMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CTeamRemoveMemberMessage::GetInstance());
}
