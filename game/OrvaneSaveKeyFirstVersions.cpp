// First versions of the operations the pause and save keys call; they wait
// for the in-game interface and the saved-game operations, which replace
// this file: the pause toggle without the network request, the quick save
// without its thumbnail, and the save and load screens, which open nothing.

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "missions/SaveGameNames.h"

namespace
{
constexpr int kSaveScreenScanCode = 67;
constexpr int kLoadScreenScanCode = 68;
} // namespace

void COrvane::RequestPauseToggle()
{
  m_userPaused = !m_userPaused;
  if (m_userPaused) {
    Pause();
  } else {
    Resume();
  }
}

void COrvane::QuickSave()
{
  SaveGameFile(kQuickSaveName, MakeAutoSaveLabel("Quick").c_str(), true, nullptr);
}

void COrvane::QuickLoad()
{
  if (!LoadGameFile(kQuickSaveName)) {
    ShowStatusText(Translate("No Quicksave"), 5.0f);
  }
}

void COrvane::ShowSaveGameScreen()
{
  GetKeyboardState().TakePressedWith(kSaveScreenScanCode);
}

void COrvane::ShowLoadGameScreen()
{
  GetKeyboardState().TakePressedWith(kLoadScreenScanCode);
}
