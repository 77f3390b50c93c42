/*
 * Gives the save and load screens their common steps for holding the game, listing saves, asking
 * about a deletion and drawing a thumbnail. A screen keeps a CGameHold while open and owns the
 * table from BuildSaveGameList, which its list box only points to. Deletion takes two calls:
 * AskToDelete opens the question, and DeleteSelectedGame runs after a yes and replaces the table.
 */
#include "frontend/screens/SaveGameScreenSupport.h"

#include "core/LocalizedTextTable.h"
#include "core/ScalarProperties.h"
#include "frontend/hooks/SavedGameAccess.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/windows/InterfaceWindows.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/FrameInterface.h"
#include "graphics/Rect.h"
#include "missions/SaveGameListBox.h"
#include "missions/SaveGameNames.h"
#include "missions/SaveGameTable.h"
#include "ui/JWindow.h"

#include <string>
#include <utility>

namespace SaveGameScreen
{
namespace
{
constexpr const char* kDeleteQuestion = "Are you sure you want to delete this game?";
} // namespace

CGameHold::CGameHold(CLayerGame* game) : m_game(game)
{
  MissionScreen::LockControls(m_game);
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->Pause();
  }
  if (CSavedGameAccess* access = GetSavedGameAccess()) {
    access->SetPlayfieldShown(false);
  }
}

// Undoes the constructor's steps in reverse order. Both hooks are looked up again instead of being
// remembered, so one that is no longer registered is skipped.
CGameHold::~CGameHold()
{
  if (CSavedGameAccess* access = GetSavedGameAccess()) {
    access->SetPlayfieldShown(true);
  }
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->Resume();
  }
  MissionScreen::UnlockControls(m_game);
}

std::unique_ptr<CSaveGameTable> BuildSaveGameList()
{
  auto list = std::make_unique<CSaveGameTable>();
  list->Fill();
  return list;
}

std::unique_ptr<CFrame> LoadThumbnail(const char* folder, const char* name)
{
  const char* extension = GetFrameExtension();
  if (extension == nullptr || name == nullptr) {
    return nullptr;
  }
  CFileHandle file;
  if (!file.Open(MakeSavePath(folder, name, extension).c_str(), kOpenRead | kSaveFileOpenFlags)) {
    return nullptr;
  }
  auto thumbnail = std::make_unique<CFrame>();
  // A file that opens but does not read gives null as well, and the partly filled frame is freed
  // with its pointer.
  if (!thumbnail->ReadFrameFile(file)) {
    return nullptr;
  }
  return thumbnail;
}

CConfirmDialog* AskToDelete(CJWindow* screen)
{
  CLocalizedTextTable::DeclareText(kDeleteQuestion);
  auto* dialog = new CConfirmDialog(screen, Translate(kDeleteQuestion), true);
  dialog->SetModal(true);
  screen->OpenSibling(dialog, CJWindow::kPlaceCentred);
  return dialog;
}

bool DeleteSelectedGame(CSaveGameListBox& listBox, std::unique_ptr<CSaveGameTable>& list)
{
  const char* name = listBox.GetSelectedName();
  CSavedGameAccess* access = GetSavedGameAccess();
  if (name != nullptr && access != nullptr) {
    // The name lives in the list, which is read again below.
    const std::string deleted = name;
    access->DeleteSavedGame(list->GetFolder(), deleted.c_str());
  }
  const int row = listBox.GetSelectedRow();
  std::unique_ptr<CSaveGameTable> rebuilt = BuildSaveGameList();
  // The box is switched to the new table before the assignment below destroys the old one, so it
  // never points to a freed table.
  listBox.SetTable(rebuilt.get());
  list = std::move(rebuilt);
  const int count = listBox.GetRowCount();
  if (count == 0) {
    return false;
  }
  // With five saves and row 4 deleted, count is 4 and row 3 gets selected; a row of -1 becomes 0.
  listBox.SelectRow(row < 0 ? 0 : (row >= count ? count - 1 : row));
  return true;
}

void CloseUnanswered(CConfirmDialog*& dialog)
{
  // The caller's pointer is nulled first, so calling this again does nothing.
  if (CConfirmDialog* open = std::exchange(dialog, nullptr)) {
    open->ForgetOwner();
    open->Close();
  }
}

void DrawThumbnail(CFrameInterface* target, const CJWindow& screen, CFrame* thumbnail, const SIntPair& at)
{
  if (target == nullptr || thumbnail == nullptr) {
    return;
  }
  // A point of (20, 30) on a screen scrolled to (100, 50) draws at (120, 80). Source and target
  // have the same size, so nothing is scaled.
  const int x = screen.GetScrollX() + at.x;
  const int y = screen.GetScrollY() + at.y;
  const int width = thumbnail->GetWidth();
  const int height = thumbnail->GetHeight();
  target->Blit(thumbnail, CRect(0, 0, width, height), CRect(x, y, x + width, y + height), &DefaultBlitter());
}

void Place(CJWindow* window, const SIntPair& position, const SIntPair& size)
{
  window->SetSize(size.x, size.y);
  window->MoveTo(position.x, position.y);
}
} // namespace SaveGameScreen
