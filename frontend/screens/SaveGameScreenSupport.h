#pragma once
// What the save and load screens share: the hold they keep on the game while
// open, the list of saved games, the question before a deletion and the list
// rebuilt after one.

#include <memory>

class CConfirmDialog;
class CFrame;
class CFrameInterface;
class CJWindow;
class CLayerGame;
class CSaveGameListBox;
class CSaveGameTable;
struct SIntPair;

namespace SaveGameScreen
{
// For as long as it exists: the game's controls are locked, it is paused
// one more level and its playfield is hidden.
class CGameHold
{
public:
  explicit CGameHold(CLayerGame* game);
  ~CGameHold();
  CGameHold(const CGameHold&) = delete;
  CGameHold& operator=(const CGameHold&) = delete;

private:
  CLayerGame* m_game;
};

// The saved games of "Save Game", else of its copy under the cache folder.
std::unique_ptr<CSaveGameTable> BuildSaveGameList();

// The two-button question, modal, opened over the screen (its owner).
CConfirmDialog* AskToDelete(CJWindow* screen);

// Deletes the selected game's files, then shows the list read again: the
// row that was selected, row 0 when none was, or the new last row when the
// deleted one was last. Answers whether the new list has entries.
bool DeleteSelectedGame(CSaveGameListBox& listBox, std::unique_ptr<CSaveGameTable>& list);

// Closes a question still open without telling its owner, which goes first.
void CloseUnanswered(CConfirmDialog*& dialog);

// The thumbnail of the save N of the folder (its frame file at the screen's
// depth, beside the program as every file of a save); null when there is
// none or it does not read.
std::unique_ptr<CFrame> LoadThumbnail(const char* folder, const char* name);

// The thumbnail (when there is one) at the point of the screen, copied.
void DrawThumbnail(CFrameInterface* target, const CJWindow& screen, CFrame* thumbnail, const SIntPair& at);

// Moves and sizes the window to the layout's points.
void Place(CJWindow* window, const SIntPair& position, const SIntPair& size);
} // namespace SaveGameScreen
