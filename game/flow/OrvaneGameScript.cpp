// The game's active process: starting, stepping, skipping and ending it,
// and the services processes call on the game.

#include "game/Orvane.h"

#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"

void COrvane::EndActiveProcess()
{
  if (CGameScriptManager* process = m_saveData->GetMissionProgress().TakeGameScript()) {
    process->Finish();
  }
}

void COrvane::DriveActiveProcess(float seconds)
{
  CGameScriptManager* process = GetActiveProcess();
  if (process == nullptr || !AllPlayersReady()) {
    return;
  }
  if (!m_pause.AreControlsLocked()) {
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
      EndActiveProcess();
      return;
    }
  }
  if (!m_jumpRequest) {
    return;
  }
  m_jumpRequest = false;
  process = GetActiveProcess();
  if (process == nullptr) {
    return;
  }
  process->Skip();
  for (int player = 0; player < GetPlayerViewTable()->GetCount(); ++player) {
    SendDialogLine(-1, -1, -1, -1, player);
  }
  EndActiveProcess();
}

bool COrvane::WriteSaveGame(CTextObjectFile& file, bool binary)
{
  if (!CLayerGame::WriteSaveGame(file, binary)) {
    return false;
  }
  if (binary) {
    WriteObjectBinary(m_saveData.get(), file);
  } else {
    WriteObjectText(m_saveData.get(), file);
  }
  return !file.HasWriteFailed();
}

bool COrvane::ReadSaveGame(CTextObjectFile& file, bool binary)
{
  // The running process belongs to the game being left; its pause goes with it.
  delete m_saveData->GetMissionProgress().TakeGameScript();
  const bool read = CLayerGame::ReadSaveGame(file, binary);
  // The process read runs in this game: it takes its pause again there.
  if (CGameScriptManager* process = m_saveData->GetMissionProgress().GetGameScript()) {
    process->SetGameContext(this);
  }
  // After the reference pass: the process listens to its parts again.
  m_saveData->AfterLoad();
  return read;
}

bool COrvane::ReadSaveGameState(CTextObjectFile& file, bool binary)
{
  bool read = true;
  RunAsCurrentGame([&] {
    if (binary) {
      read = ReadObjectBinary(m_saveData.get(), file);
    } else {
      ReadObjectText(m_saveData.get(), file);
    }
  });
  return read;
}
