// The game's saves of its live state beside the layers, with the active
// process it holds.

#include "game/Orvane.h"

#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/screenplay/GameScriptManager.h"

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
