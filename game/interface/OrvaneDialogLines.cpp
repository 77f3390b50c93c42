// The dialog window and the lines and scanner texts sent to the players.

#include "game/interface/OrvaneDialogLines.h"

#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/windows/DialogWindow.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/Orvane.h"
#include "game/interface/TopWindows.h"
#include "game/messages/GameEventMessage.h"
#include "game/messages/OmnivexTextMessage.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "rules/DialogScript.h"
#include "sound/SoundBank.h"

#include <cstdint>
#include <string>

CDialogWindow* COrvaneDialogLines::CreateDialogWindow()
{
  // The old window goes first, while m_ownsWindow still says how it has to be removed.
  DestroyDialogWindow();
  m_window = new CDialogWindow(nullptr, &m_game);
  // When the window cannot be opened no root takes it over, so this object keeps it and must
  // delete it later. The window is returned in both cases.
  m_ownsWindow = !OpenTopLevelWindow(m_window);
  // Opening lays a window out and shows it: it waits hidden for a line.
  m_window->Show(false);
  return m_window;
}

void COrvaneDialogLines::DestroyDialogWindow()
{
  // A window held here was never handed to the root, so it is deleted directly and the ownership
  // flag is reset for the next one.
  if (m_ownsWindow) {
    delete m_window;
    m_window = nullptr;
    m_ownsWindow = false;
    return;
  }
  CJWindow* window = m_window;
  DestroyTopWindow(m_game, window);
  m_window = nullptr;
}

void COrvaneDialogLines::UpdateOwnedWindow(float seconds)
{
  if (m_ownsWindow && m_window != nullptr) {
    m_window->Update(seconds);
  }
}

CDialogWindow* COrvaneDialogLines::GetDialogWindow()
{
  // A window held here counts as present without asking the root, which never received it.
  return m_ownsWindow || IsShownByRoot(m_game, m_window) ? m_window : nullptr;
}

void COrvaneDialogLines::SendDialogLine(int script, int line, int member, int portrait, int player)
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  if (table->GetCount() == 0) {
    // Without any player views there is only the local player, so 0 and -1 show the line here and
    // a higher number is dropped.
    if (player <= 0) {
      ShowDialogLine(script, line, member, portrait);
    }
    return;
  }
  for (int i = 0; i < table->GetCount(); ++i) {
    // With three views, -1 shows the line here and sends it to players 1 and 2, player 2 reaches
    // that player alone, and player 5 matches nobody.
    if (player != -1 && player != i) {
      continue;
    }
    if (i == 0) {
      ShowDialogLine(script, line, member, portrait);
    } else {
      CGameEventMessage::GetInstance().WriteDialogLine(table->GetAt(i)->hostToPlayer, script, line, member, portrait);
    }
  }
}

void COrvaneDialogLines::ShowDialogLine(int script, int line, int member, int portrait)
{
  // Without a window nothing further happens, so the text kept in the save data stays as it was.
  CDialogWindow* window = GetDialogWindow();
  if (window == nullptr) {
    return;
  }
  // The indices may come from another machine: only a line of a script that
  // is loaded is looked at.
  CDialogScriptTable& table = GetDialogScriptTable();
  CDialogScript* dialogScript =
      script >= 0 && script < table.GetEntryCount() && line >= 0 ? table.GetScript(script) : nullptr;
  // Only the lower bound of the line was tested above; a line the script does not have is caught
  // by the null test that follows.
  CDialogLine* dialogLine = dialogScript != nullptr ? dialogScript->GetItem(line) : nullptr;
  if (dialogLine == nullptr) {
    window->ClearInfoTime();
    return;
  }
  // The speaker's own recording of the line comes first, then the level's.
  std::string voicePath;
  if (const CClientTeamInfo* speaker = member != -1 ? GetClientTeamInfo(member) : nullptr) {
    voicePath = speaker->GetMissionSoundPath((std::string(dialogLine->GetLineName()) + ".Wav").c_str());
  }
  // Still empty when there is no speaker, when the member has no team info, or when the speaker
  // has no recording of this line.
  if (voicePath.empty()) {
    voicePath = GetLevelSoundBank().GetPathOf((std::string(dialogLine->GetLineName()) + ".wav").c_str());
  }
  // ShowLine is given nothing but the voice path, so the text and portrait are set before it is
  // called.
  m_game.GetOrvaneSaveData().GetTexts().SetInfoTextRef(dialogLine, static_cast<std::uint32_t>(portrait), &m_game);
  window->ShowLine(voicePath.c_str());
}

void COrvaneDialogLines::SendScannerText(const char* text, int player)
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  // Follows the same rules as SendDialogLine: without views only 0 and -1 are served, and view 0
  // is the local player, who gets the text without a message.
  if (table->GetCount() == 0) {
    if (player <= 0) {
      m_game.GetRoles().GetInfoItemSide().SetOmnivexText(text);
    }
    return;
  }
  for (int i = 0; i < table->GetCount(); ++i) {
    if (player != -1 && player != i) {
      continue;
    }
    if (i == 0) {
      m_game.GetRoles().GetInfoItemSide().SetOmnivexText(text);
    } else {
      COmnivexTextMessage::GetInstance().Write(table->GetAt(i)->hostToPlayer, text);
    }
  }
}

// Takes a line already found and a ready voice path, so unlike ShowDialogLine it looks up neither
// the script table nor a recording.
void COrvaneDialogLines::ShowDialogText(const CDialogLine* line, const char* voicePath, int icon)
{
  CDialogWindow* window = GetDialogWindow();
  if (window == nullptr) {
    return;
  }
  if (line == nullptr) {
    window->ClearInfoTime();
    return;
  }
  m_game.GetOrvaneSaveData().GetTexts().SetInfoTextRef(line, static_cast<std::uint32_t>(icon), &m_game);
  // A null path is replaced by empty text, so ShowLine is never passed a null pointer.
  window->ShowLine(voicePath != nullptr ? voicePath : "");
}
