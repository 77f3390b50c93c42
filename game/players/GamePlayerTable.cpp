/*
 * Keeps a second list of records in step with the base class's player table and handles the
 * session's events. Both lists share one index, so players are added and removed in the two
 * together, and each change then raises the shared membership count. When the host is lost, the
 * table opens one report window, which it points to but does not delete; the report's callbacks
 * clear that pointer, resume the game or end play.
 */
#include "game/players/GamePlayerTable.h"

#include "core/ApplicationRootWindow.h"
#include "core/LocalizedTextTable.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/Orvane.h"
#include "game/messages/ChatMessage.h"
#include "net/NetSession.h"
#include "ui/JWindow.h"

#include <utility>

namespace
{
constexpr const char* kLeftText = "%s has left the game.";
constexpr const char* kServerExitedText = "Server exited.  Ending mission.";
constexpr const char* kExitButtonText = "E&XIT";
} // namespace

CGamePlayerTable::CGamePlayerTable(COrvane* game) : CPlayerViewTable(game), m_game(game) {}

CGamePlayerTable::~CGamePlayerTable()
{
  CountMembershipChange();
  // An open report outlives the table only as a closed window.
  if (CHostLostDialog* dialog = std::exchange(m_hostLostDialog, nullptr)) {
    // The owner is dropped before closing, so the closing report does not call back into a table
    // that is being destroyed.
    dialog->ForgetOwner();
    dialog->Close();
  }
}

CPlayerViewRecord* CGamePlayerTable::AddPlayer(std::int32_t slot)
{
  CPlayerViewRecord* record = CPlayerViewTable::AddPlayer(slot);
  // Appended right after the base record, which gives both the same index.
  m_gameRecords.push_back(std::make_unique<CGamePlayerRecord>());
  CountMembershipChange();
  return record;
}

void CGamePlayerTable::RemovePlayer(std::int32_t slot)
{
  // The index is taken before the base class removes its record, since the slot cannot be found
  // afterwards. Removing index 1 of three moves the last player to index 1 in both lists.
  const int index = FindPlayer(slot);
  if (index < 0) {
    return;
  }
  CPlayerViewTable::RemovePlayer(slot);
  m_gameRecords.erase(m_gameRecords.begin() + index);
  CountMembershipChange();
}

void CGamePlayerTable::OnPlayerJoined(int slot)
{
  AddPlayer(slot);
  if (m_game != nullptr) {
    m_game->GetRoles().GetPlayers().AddRosterMember(slot);
  }
}

void CGamePlayerTable::OnPlayerLeft(int slot)
{
  CNetSession* session = m_game != nullptr ? m_game->GetNetSession() : nullptr;
  CPlayerViewRecord* own = GetAt(0);
  // The line is written while the player is still in the table; a slot that is already gone is not
  // announced again.
  if (session != nullptr && own != nullptr && FindPlayer(slot) >= 0) {
    // The chat message's payload is one string; the host relays the lines
    // of its own packet like any player's.
    CChatMessage::GetInstance().Write(own->playerToHost, FormatLeftLine(session->GetSlotName(slot)).c_str());
  }
  RemovePlayer(slot);
  if (m_game != nullptr) {
    m_game->GetRoles().GetPlayers().RemoveRosterMember(slot);
  }
}

void CGamePlayerTable::OnHostLost()
{
  // The pointer is cleared only by OnHostLostClosed, so a repeated loss leaves the open report
  // alone.
  if (m_hostLostDialog != nullptr) {
    return;
  }
  auto* root = dynamic_cast<CJWindow*>(m_game != nullptr ? m_game->GetRootWindow() : nullptr);
  m_hostLostDialog = new CHostLostDialog(root, this, Translate(kServerExitedText), Translate(kExitButtonText));
  if (m_game != nullptr) {
    m_game->Pause();
  }
  if (CEscapeMenuWindow* menu = GetEscapeMenu()) {
    menu->ClickResume();
  }
  // Centred on the screen. Without a root window (a game without its
  // application) the report still stands, unlinked, until it is closed.
  if (root != nullptr) {
    m_hostLostDialog->MoveTo((root->GetWidth() - m_hostLostDialog->GetWidth()) / 2,
                             (root->GetHeight() - m_hostLostDialog->GetHeight()) / 2);
  }
  OpenTopLevelWindow(m_hostLostDialog);
}

void CGamePlayerTable::CloseHostLostReport()
{
  if (CHostLostDialog* dialog = m_hostLostDialog) {
    // The member is not cleared here: OnHostLostClosed does that and resumes the game.
    dialog->Close();
  }
}

void CGamePlayerTable::OnHostLostClosed()
{
  m_hostLostDialog = nullptr;
  if (m_game != nullptr) {
    m_game->Resume();
  }
}

void CGamePlayerTable::OnHostLostExit()
{
  if (m_game == nullptr) {
    return;
  }
  m_game->ClearWorld(true);
  m_game->GetRoles().GetInterfaceWindows().CloseInterfaceWindows();
  m_game->ShowMainMenu();
}

std::string CGamePlayerTable::FormatLeftLine(const char* name)
{
  std::string line = Translate(kLeftText);
  // Only the first "%s" of the translation is replaced, and a "%s" inside the name stays plain
  // text. A translation without it is returned unchanged.
  const std::size_t at = line.find("%s");
  if (at != std::string::npos) {
    line.replace(at, 2, name != nullptr ? name : "");
  }
  return line;
}

void RegisterServerExitTexts()
{
  CLocalizedTextTable::DeclareText(kServerExitedText);
  CLocalizedTextTable::DeclareText(kExitButtonText);
  CLocalizedTextTable::DeclareText(kLeftText);
}
