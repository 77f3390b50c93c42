#pragma once
// A layer game standing in for the game object's side of game-script
// processes: it drives the active process as the game does (replace: skip,
// then finish; start the new one), records the dialog lines sent and the
// pause-actor offers, has a dialog window whose visibility the test sets,
// counts its pauses, and holds a live game state with a current team.

#include "kit/missions/KitRosterTeam.h"
#include "kit/world/KitGame.h"

#include "kernel/messages/PauseActorMessage.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "ui/JWindow.h"

#include <initializer_list>
#include <vector>

class CProcessKitGame : public CKitGame
{
public:
  struct SLine {
    int script;
    int line;
    int teamMember;
    int portrait;
    int player;
  };

  CProcessKitGame() { m_window.Show(false); }
  ~CProcessKitGame() override { SetActiveProcess(nullptr); }

  void SetActiveProcess(CGameScriptManager* process) override
  {
    if (CGameScriptManager* old = active) {
      active = nullptr;
      old->Skip();
      old->Finish();
    }
    active = process;
    if (process != nullptr) {
      process->SetGameContext(this);
      process->Start();
    }
  }
  // One game step of the active process: false once it ended (finished).
  bool Step(float seconds)
  {
    if (active == nullptr) {
      return false;
    }
    if (active->Update(seconds)) {
      return true;
    }
    CGameScriptManager* ended = active;
    active = nullptr;
    ended->Finish();
    return false;
  }
  void SendDialogLine(int script, int line, int member, int portrait, int player) override
  {
    lines.push_back({script, line, member, portrait, player});
    if (line >= 0 && showsLines) {
      m_window.Show(true);
    }
  }
  CJWindow* GetDialogWindow() override { return hasWindow ? &m_window : nullptr; }
  void SetFlaggedPartsValue(CAIMessage& message) override
  {
    if (message.GetType() == CPauseActorMessage::TypeId()) {
      actorPauses.push_back(static_cast<CPauseActorMessage&>(message).ShouldPause());
    }
    CKitGame::SetFlaggedPartsValue(message);
  }
  CLiveState* GetSaveData() override { return &state; }
  void Pause() override
  {
    CKitGame::Pause();
    ++m_pauses;
  }
  void Resume() override
  {
    CKitGame::Resume();
    --m_pauses;
  }
  int GetPauseCount() const { return m_pauses; }
  // The current team: members with these roster indices.
  void SetTeam(std::initializer_list<int> indices) { m_team.Set(state, indices); }
  bool IsWindowVisible() const { return m_window.IsVisible(); }
  void SetWindowVisible(bool visible) { m_window.Show(visible); }

  CGameScriptManager* active = nullptr;
  std::vector<SLine> lines;
  std::vector<bool> actorPauses;
  bool hasWindow = true;
  // Whether a line sent makes the window visible (the test hides it).
  bool showsLines = false;
  COrvaneSaveData state;

private:
  CJWindow m_window;
  CKitRosterTeam m_team;
  int m_pauses = 0;
};
