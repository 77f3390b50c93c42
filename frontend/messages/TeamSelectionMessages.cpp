/*
 * Answers what the team messages ask on arrival: whether the host sent them, whether an index lies
 * in the running roster, and which selection takes the change. The receiver is looked up anew for
 * each message, and one set explicitly wins over the screen found for the current layer game.
 */
#include "frontend/messages/TeamSelectionMessages.h"

#include "core/EngineState.h"
#include "frontend/messages/TeamAddMemberMessage.h"
#include "frontend/messages/TeamChosenMessage.h"
#include "frontend/messages/TeamRemoveMemberMessage.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"
#include "net/NetSession.h"
#include "world/LayerGame.h"

namespace
{
ITeamSelectionReceiver* g_openTeamSelection = nullptr;
// Clears the pointer with the rest of the engine state, so a receiver set before a reset gets no
// messages after it.
const bool kOpenTeamSelectionResetAdded = AddEngineStateReset([] { g_openTeamSelection = nullptr; });
} // namespace

void SetOpenTeamSelection(ITeamSelectionReceiver* receiver)
{
  g_openTeamSelection = receiver;
}

ITeamSelectionReceiver* GetOpenTeamSelection()
{
  // A host and its client may share one process (the loopback session):
  // each game's messages reach its own screen.
  if (g_openTeamSelection != nullptr) {
    return g_openTeamSelection;
  }
  return CTeamSelectionScreen::FindOpen(GetLayerGame());
}

bool IsTeamMessageFromHost(int player)
{
  return player == CNetSession::kHostId;
}

bool IsLiveRosterIndex(int index)
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  // Without a mission state no index passes. With a roster of 6, indices 0 to 5 pass while -1 and
  // 6 fail.
  return state != nullptr && index >= 0 && index < state->GetTeam().GetRosterCount();
}

void RegisterTeamSelectionMessages(CNetPacket& hostToPlayer)
{
  hostToPlayer.RegisterMessage(&CTeamChosenMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CTeamAddMemberMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CTeamRemoveMemberMessage::GetInstance());
}
