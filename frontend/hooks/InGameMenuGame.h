#pragma once
// What the in-game menu windows (escape menu, death window, map chooser) and
// the restart message ask of the game object above them: the restart
// requests, leaving play for the main menu, and starting a new game on a
// chosen map. The game object implements it and registers itself; without
// one the windows only close.

#include <vector>

class CJFrameWindow;

class CInGameMenuGame
{
public:
  virtual ~CInGameMenuGame() = default;
  // The next update step restarts the map (the restart message's receiver).
  virtual void OnRestartMapMessage() = 0;
  // The next update step rebuilds the squad from the "Initial Team" and
  // plays the current map again (the death window's).
  virtual void RestartFromDeathWindow() = 0;
  // The main menu replaces the window (ending the running game), then the
  // game leaves play.
  virtual void EndGameToMainMenu(CJFrameWindow* window) = 0;
  // A new game's state; then the team of those roster entries respawned.
  virtual void SetupGameForMap() = 0;
  virtual void RespawnTeam(const std::vector<int>& rosterIndices) = 0;
  // The new game on the map (models unloaded first) at the spawn point.
  virtual void StartGameOnMap(const char* mapName, const char* spawnName) = 0;
};

void SetInGameMenuGame(CInGameMenuGame* game);
// Null when no game registered one.
CInGameMenuGame* GetInGameMenuGame();
