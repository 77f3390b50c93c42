/*
 * Pauses the game while a map is being chosen, then starts a new game on that map with a team
 * taken from the front of the roster. OnFileChosen drives the sequence: set up the game, choose
 * and respawn the team, start the map, clear the current team. The live state is looked up again
 * after the setup and after the start, so no pointer to it is kept across either call.
 */
#include "frontend/screens/SelectMapDialog.h"

#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/windows/InterfaceWindows.h"
#include "graphics/Font.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGame.h"

#include <algorithm>

namespace
{
constexpr bool kMapsAsList = false;
constexpr int kMapsByName = 0;

COrvaneSaveData* LiveState()
{
  CLayerGame* game = GetLayerGame();
  return GameStateOf(game);
}
} // namespace

CSelectMapDialog::CSelectMapDialog(CJWindow* parent, const CFileSearchSpec& spec)
    : CJFileDialog(parent, "Select Map", kMapsAsList, spec, GetFontTable().FindFont("Med Gold"), kMapsByName),
      m_pausedGame(GetInterfaceWindows())
{
  if (m_pausedGame != nullptr) {
    m_pausedGame->Pause();
  }
}

CSelectMapDialog::~CSelectMapDialog()
{
  // A game that ended while the chooser was open (its windows deleted with
  // it) is gone: only the game still registered is resumed.
  if (m_pausedGame != nullptr && m_pausedGame == GetInterfaceWindows()) {
    m_pausedGame->Resume();
  }
}

// Nine roster entries give 0 to 5, three give 0 to 2, and zero or a negative count gives an empty
// team.
std::vector<int> CSelectMapDialog::ChooseTeam(int rosterCount)
{
  std::vector<int> team(static_cast<std::size_t>(std::clamp(rosterCount, 0, kMaxTeamSize)));
  for (std::size_t i = 0; i < team.size(); ++i) {
    team[i] = static_cast<int>(i);
  }
  return team;
}

void CSelectMapDialog::OnFileChosen(const char* name)
{
  CInGameMenuGame* game = GetInGameMenuGame();
  if (name != nullptr && game != nullptr) {
    SetPreviousWindow(nullptr);
    game->SetupGameForMap();
    COrvaneSaveData* state = LiveState();
    const std::vector<int> team = ChooseTeam(state != nullptr ? state->GetTeam().GetRosterCount() : 0);
    // A missing state counts as a roster of 0, so a team with members also proves that state is
    // not null.
    if (!team.empty()) {
      game->RespawnTeam(team);
      state->GetTeam().SetInitialTeam(team);
    }
    game->StartGameOnMap(name, kSpawnPoint);
    if (COrvaneSaveData* after = LiveState()) {
      after->GetTeam().SetCurrentTeam({});
    }
  }
  Close();
}
