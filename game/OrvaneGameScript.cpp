// The game's active process: starting, stepping, skipping and ending it,
// and the services processes call on the game.

#include "game/Orvane.h"

#include "ai/AIMessage.h"
#include "core/ObjectBinary.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "world/Layer.h"
#include "world/LayerPart.h"
#include "world/PlayerViewTable.h"

CGameScriptManager* COrvane::GetActiveProcess() const
{
  return m_saveData->GetGameScript();
}

void COrvane::EndActiveProcess()
{
  if (CGameScriptManager* process = m_saveData->ReleaseGameScript()) {
    process->Finish();
  }
}

void COrvane::SetActiveProcess(CGameScriptManager* process)
{
  // Forgotten before it is skipped, so that nothing reaches it while it ends.
  if (CGameScriptManager* old = m_saveData->ReleaseGameScript()) {
    old->Skip();
    old->Finish();
  }
  m_saveData->SetGameScript(process);
  if (process != nullptr) {
    process->Start();
  }
}

void COrvane::DriveActiveProcess(float seconds)
{
  CGameScriptManager* process = GetActiveProcess();
  if (process == nullptr || !AllPlayersReady()) {
    return;
  }
  if (!AreControlsLocked() && !process->Update(seconds)) {
    if (GetActiveProcess() == process) {
      EndActiveProcess();
    }
    return;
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
    SendProcessDialogLine(-1, -1, -1, -1, player);
  }
  EndActiveProcess();
}

void COrvane::SetFlaggedPartsValue(CAIMessage& message)
{
  CLayerHolder& layers = GetLayerHolder();
  for (int i = 0; i < layers.GetCount(); ++i) {
    CLayer* layer = layers.GetAt(i);
    if (layer == nullptr) {
      continue;
    }
    CObjectPointerList parts;
    layer->QueryParts(parts, nullptr, ShapeKindFullBounds, LayerPartActive, 0, 0);
    for (std::uint32_t j = 0; j < parts.GetCount(); ++j) {
      parts.GetPartAs<CLayerPart>(j)->HandleMessage(message);
    }
  }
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
  delete m_saveData->ReleaseGameScript();
  const bool read = CLayerGame::ReadSaveGame(file, binary);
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

// First version until the dialog window exists: no window.
void COrvane::SendProcessDialogLine(int, int, int, int, int) {}

bool COrvane::HasDialogWindow()
{
  return false;
}

bool COrvane::IsDialogWindowVisible()
{
  return false;
}

bool COrvane::IsActorOnTeam(int index)
{
  return m_saveData->IsTeamMemberId(index);
}

int COrvane::GetActorHeadIcon(int index)
{
  const CTeamMemberInfo* member = m_saveData->GetRosterMember(index);
  return member != nullptr ? member->GetHeadIcon() : -1;
}
