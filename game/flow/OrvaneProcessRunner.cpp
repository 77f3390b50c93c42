// The game's active process: starting, stepping, skipping and ending it.

#include "game/flow/OrvaneProcessRunner.h"

#include "game/Orvane.h"

#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"

CGameScriptManager* COrvaneProcessRunner::GetActive() const
{
  return m_game.GetOrvaneSaveData().GetMissionProgress().GetGameScript();
}

void COrvaneProcessRunner::SetActive(CGameScriptManager* process)
{
  if (CGameScriptManager* running = m_game.GetOrvaneSaveData().GetMissionProgress().TakeGameScript()) {
    running->Skip();
    // Replaced from inside its own step (a destination action starting a
    // tour): it is finished once that step has returned.
    if (running == m_updatingProcess) {
      m_updatingProcessReplaced = true;
    } else {
      running->Finish();
    }
  }
  m_game.GetOrvaneSaveData().GetMissionProgress().SetGameScript(process);
  if (process != nullptr) {
    process->SetGameContext(&m_game);
    process->Start();
  }
}

void COrvaneProcessRunner::EndActive()
{
  if (CGameScriptManager* process = m_game.GetOrvaneSaveData().GetMissionProgress().TakeGameScript()) {
    process->Finish();
  }
}

void COrvaneProcessRunner::Drive(float seconds)
{
  CGameScriptManager* process = GetActive();
  if (process == nullptr || !m_game.AllPlayersReady()) {
    return;
  }
  if (!m_game.GetRoles().GetPause().AreControlsLocked()) {
    m_updatingProcess = process;
    const bool goesOn = process->Update(seconds);
    m_updatingProcess = nullptr;
    if (m_updatingProcessReplaced) {
      // Already forgotten and skipped by the replacement.
      m_updatingProcessReplaced = false;
      process->Finish();
      return;
    }
    if (!goesOn) {
      EndActive();
      return;
    }
  }
  if (!m_jumpRequest) {
    return;
  }
  m_jumpRequest = false;
  process = GetActive();
  if (process == nullptr) {
    return;
  }
  process->Skip();
  for (int player = 0; player < m_game.GetPlayerViewTable()->GetCount(); ++player) {
    m_game.SendDialogLine(-1, -1, -1, -1, player);
  }
  EndActive();
}
