/*
 * Helpers that turn a game pointer into the mission flow, live state, controls lock, network
 * session or packets behind it, and then ask or act on what they find. A missing lock, session or
 * player table makes the call do nothing or give a plain default, so screens can use the same
 * calls with and without a network game.
 */
#include "frontend/screens/MissionScreenSupport.h"

#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/MissionFlow.h"
#include "graphics/ScreenFrame.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"
#include "world/LayerGame.h"

namespace
{
constexpr float kBlackSeconds = 1.0f;
} // namespace

namespace MissionScreen
{

CMissionFlow* FindFlow(CLayerGame* game)
{
  return CGameHooks::FindMissionFlow(game);
}

COrvaneSaveData* FindLiveState(CLayerGame* game)
{
  return GameStateOf(game);
}

CMissionDescription* FindCurrentMission(CLayerGame* game)
{
  COrvaneSaveData* state = FindLiveState(game);
  return state != nullptr ? state->GetMissionProgress().GetCurrentMissionDescription() : nullptr;
}

void LockControls(CLayerGame* game)
{
  if (CControlLock* lock = CGameHooks::FindControlLock(game)) {
    lock->LockControls();
  }
}

void UnlockControls(CLayerGame* game)
{
  if (CControlLock* lock = CGameHooks::FindControlLock(game)) {
    lock->UnlockControls();
  }
}

void ShowBlackAtOnce()
{
  if (CScreenFrame* screen = GetScreenFrame()) {
    // Starting the fade and advancing it by its own full length ends it within this call, so the
    // one second is not seen as a fade.
    screen->StartFadeOut(kBlackSeconds);
    screen->UpdateFade(kBlackSeconds);
  }
}

bool IsNetworkGame(CLayerGame* game)
{
  const CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
  return session != nullptr && session->IsRunning();
}

void ClearReadyFlags(CLayerGame* game)
{
  CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
  // The null test sits in the loop condition, so without a session the loop makes no pass.
  for (int slot = 0; session != nullptr && slot < CNetSession::kSlotCount; ++slot) {
    session->MarkSlotReady(slot, false);
  }
}

bool AreAllPlayersReady(CLayerGame* game, bool localReady)
{
  const CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
  // With a session localReady is ignored and the slots decide; it counts only when there is no
  // session.
  return session != nullptr ? session->AreUsedSlotsReady() : localReady;
}

void SendToEveryPlayer(CLayerGame* game, CNetMessage& message)
{
  CPlayerViewTable* table = game != nullptr ? game->GetPlayerViewTable() : nullptr;
  for (int i = 0; table != nullptr && i < table->GetCount(); ++i) {
    table->GetAt(i)->hostToPlayer.WriteMessageType(&message);
  }
}

void SendToHost(CLayerGame* game, CNetMessage& message)
{
  if (CNetPacket* packet = game != nullptr ? game->GetPlayerViewTable()->GetPlayerToHostPacket(0) : nullptr) {
    packet->WriteMessageType(&message);
  }
}

} // namespace MissionScreen
