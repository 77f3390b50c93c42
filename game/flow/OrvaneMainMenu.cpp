// The game object's side of the main menu: opening it and the new campaign
// it starts.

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

void COrvane::SetupNewGameWithStartTeam()
{
  SetupNewGame();
  const CMissionDescription* mission =
      GetMissionDescriptionTable().GetMission(GetOrvaneSaveData().GetMissionProgress().GetNextMission());
  std::vector<int> team = mission != nullptr ? mission->GetStartTeam() : std::vector<int>{};
  // Indices from data that the roster does not hold are skipped.
  const int rosterCount = GetOrvaneSaveData().GetTeam().GetRosterCount();
  std::erase_if(team, [rosterCount](int index) { return index < 0 || index >= rosterCount; });
  ResetTeamAndRespawn(team);
}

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
