// The game object's side of the main menu: opening it (the new campaign it
// starts is the game flow's, flow/OrvaneGameFlow.cpp).

#include "game/Orvane.h"

#include "core/ApplicationRootWindow.h"
#include "core/GameApplication.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "ui/JWindow.h"

#include <vector>

void COrvane::ShowMainMenu()
{
  OpenMainMenu(false);
}

void COrvane::OpenMainMenu(bool showCredits)
{
  auto* menu = new CMainMenuScreen(dynamic_cast<CJWindow*>(GetRootWindow()), showCredits);
  if (!OpenTopLevelWindow(menu)) {
    delete menu;
  }
}
