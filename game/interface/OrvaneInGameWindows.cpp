// The game's in-game windows that open over play: the escape menu, the death
// window and the map chooser, each in front of the root window and centred.

#include "game/Orvane.h"

#include "core/FileSearch.h"
#include "frontend/screens/SelectMapDialog.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/YouHaveDiedWindow.h"

bool COrvane::ShowEscapeMenu()
{
  // One escape menu at a time, and none over the end of the game; without a
  // root window nothing could show it.
  if (GetEscapeMenu() != nullptr || GetEndGameMenu() != nullptr || m_mission.GetEndGameMenuRecord().IsOpen() ||
      GetRootWindow() == nullptr) {
    return false;
  }
  SetTopWindow(new CEscapeMenuWindow(nullptr), true);
  return true;
}

void COrvane::ShowDeathWindow()
{
  if (GetRootWindow() != nullptr) {
    SetTopWindow(new CYouHaveDiedWindow(nullptr), true);
  }
}

void COrvane::ShowMapSelect()
{
  if (GetRootWindow() == nullptr) {
    return;
  }
  CFileSearchSpec maps;
  maps.Set("Levels/", "qop");
  SetTopWindow(new CSelectMapDialog(nullptr, maps), true);
}
