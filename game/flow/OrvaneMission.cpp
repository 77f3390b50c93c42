// The game's side of a mission: starting it, the objectives lines and the
// end-game texts the host sends, and the game's answers to the players'
// mission messages.

#include "game/flow/OrvaneMission.h"

#include "game/Orvane.h"

#include "frontend/windows/EndGameMenu.h"
#include "game/flow/ServedGame.h"
#include "kernel/PlayerViewTable.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetGameHandler.h"
#include "net/NetSession.h"
#include "net/PlayerListMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/RequestObjectivesMessage.h"
#include "ui/JWindow.h"

namespace
{

// Serves whichever game is dispatching: a host and its client may run in one
// process (the loopback session).
class COrvaneNetHandler : public INetGameHandler
{
public:
  // A line that comes with clearFirst replaces everything listed before it, because the list is
  // emptied before the line is added. Without a served game the line is dropped.
  void AddObjectiveLine(const char* text, int state, int /*displayState*/, bool required, bool clearFirst) override
  {
    // The host sends only the lines to show: a required one is primary.
    if (COrvane* game = GetOrvaneServed()) {
      if (clearFirst) {
        game->GetRoles().GetMission().GetObjectivesList().Clear();
      }
      game->GetRoles().GetMission().GetObjectivesList().Add(text, state, required);
    }
  }
  void PassMenuText(const char* text, bool mode) override
  {
    if (COrvane* game = GetOrvaneServed()) {
      game->GetRoles().GetMission().PassMenuText(text, mode);
    }
  }
  // HasObjectives is asked before GetObjectives is used, so a request that comes while no
  // objectives are held gets no answer.
  void SendObjectivesTo(int player) override
  {
    COrvane* game = GetOrvaneServed();
    if (game != nullptr && game->GetOrvaneSaveData().GetMissionProgress().HasObjectives()) {
      game->GetOrvaneSaveData().GetMissionProgress().GetObjectives().SendObjectives(player);
    }
  }
  void MarkPlayerReady(int player) override { SetPlayerReadyFlag(player, true); }
  void SetPlayerReadyFlag(int player, bool ready) override
  {
    COrvane* game = GetOrvaneServed();
    CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
    const CPlayerViewRecord* record = game != nullptr ? game->GetPlayerViewTable()->GetAt(player) : nullptr;
    // The player number is an index into the view table, while the session knows its slots by
    // network id, so both the session and the record are needed. Lacking either, no flag changes
    // and no list goes out.
    if (session == nullptr || record == nullptr) {
      return;
    }
    // Marked before the loop, so that the lists written from the session already carry the new
    // flag. Every player in the table gets one, the player whose flag changed included.
    session->MarkSlotReady(record->networkId, ready);
    CPlayerViewTable* table = game->GetPlayerViewTable();
    for (int i = 0; i < table->GetCount(); ++i) {
      WritePlayerListMessage(table->GetAt(i)->hostToPlayer, *session);
    }
  }
  void AnswerReadyQuery() override
  {
    COrvane* game = GetOrvaneServed();
    if (CNetPacket* packet = game != nullptr ? game->GetPlayerViewTable()->GetPlayerToHostPacket(0) : nullptr) {
      CPlayerReadyMessage::GetInstance().Write(*packet);
    }
  }

private:
  static COrvane* GetOrvaneServed() { return GetServedOrvane(); }
};

COrvaneNetHandler g_netHandler;
// The comma expression registers the handler during static initialization and then yields true,
// which only gives the constant a value. The handler is defined above it, so it is constructed
// first.
const bool kNetHandlerRegistered = (SetNetGameHandler(&g_netHandler), true);

} // namespace

void COrvaneMission::PassMenuText(const char* text, bool mode)
{
  auto* root = dynamic_cast<CJWindow*>(m_game.GetRootWindow());
  if (root != nullptr && GetEndGameMenu() == nullptr) {
    // The menu shown for the last text has closed since.
    m_endGameMenu.Close();
  }
  // The record's answer decides whether a menu opens, so it has to be closed above before it is
  // given the new text.
  if (OpenEndGameMenuRecord(m_endGameMenu, mode, text)) {
    OpenEndGameMenu(root, mode, text);
  }
}

// The index is checked before anything changes: a wrong one leaves the current mission and its
// objectives as they were.
bool COrvaneMission::StartMission(int missionIndex)
{
  CMissionDescription* mission = GetMissionDescriptionTable().GetMission(missionIndex);
  if (mission == nullptr) {
    return false;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetMissionProgress().SetCurrentMission(missionIndex);
  // Cleared before loading, so no objective of the previous mission stays among the new ones.
  state.GetMissionProgress().ClearObjectives();
  state.GetMissionProgress().LoadObjectivesFromMission(mission);
  // Takes the mission's number, looked up from its index in the table, not the index itself.
  RecordMissionStarted(GetMissionDescriptionTable().GetMissionNumber(missionIndex));
  return true;
}

// This only writes the request into the packet to the host. The lines come back later through the
// handler's AddObjectiveLine, so the list is not yet filled on return.
void COrvaneMission::RequestObjectives()
{
  if (CNetPacket* packet = m_game.GetPlayerViewTable()->GetPlayerToHostPacket(0)) {
    CRequestObjectivesMessage::GetInstance().Write(*packet);
  }
}
