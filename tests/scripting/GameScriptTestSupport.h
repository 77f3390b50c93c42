#pragma once
// A stand-in for the game object's side of game-script processes: it drives
// the active process as the game does (replace: skip, then finish; start the
// new one), records the dialog lines sent and the messages offered to the
// Active parts, and has a dialog window whose visibility the test sets.

#include "ai/PauseActorMessage.h"
#include "scripting/GameScriptManager.h"

#include <vector>

class CTestGameScriptHost : public CGameScriptHost
{
public:
  struct SLine {
    int script;
    int line;
    int teamMember;
    int portrait;
    int player;
  };

  CTestGameScriptHost() { SetGameScriptHost(this); }
  ~CTestGameScriptHost() override
  {
    ReplaceActiveProcess(nullptr);
    SetGameScriptHost(nullptr);
  }
  CTestGameScriptHost(const CTestGameScriptHost&) = delete;
  CTestGameScriptHost& operator=(const CTestGameScriptHost&) = delete;

  void ReplaceActiveProcess(CGameScriptManager* process) override
  {
    if (CGameScriptManager* old = active) {
      active = nullptr;
      old->Skip();
      old->Finish();
    }
    active = process;
    if (process != nullptr) {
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
  void SendProcessDialogLine(int script, int line, int teamMember, int portrait, int player) override
  {
    lines.push_back({script, line, teamMember, portrait, player});
    if (line >= 0 && showsLines) {
      visible = true;
    }
  }
  bool HasDialogWindow() override { return hasWindow; }
  bool IsDialogWindowVisible() override { return visible; }
  void OfferToActiveParts(CAIMessage& message) override
  {
    if (message.GetType() == CPauseActorMessage::TypeId()) {
      actorPauses.push_back(static_cast<CPauseActorMessage&>(message).ShouldPause());
    }
  }
  bool IsActorOnTeam(int index) override
  {
    for (int member : team) {
      if (member == index) {
        return true;
      }
    }
    return false;
  }
  int GetActorHeadIcon(int index) override { return index >= 0 ? 100 + index : -1; }

  CGameScriptManager* active = nullptr;
  std::vector<SLine> lines;
  std::vector<bool> actorPauses;
  std::vector<int> team;
  bool hasWindow = true;
  // Whether a line sent makes the window visible (the test hides it).
  bool showsLines = false;
  bool visible = false;
};
