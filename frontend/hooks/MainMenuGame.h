#pragma once
// What the main menu asks of the game object above it: ending whatever game
// runs when the menu opens, setting up a new campaign once a difficulty was
// chosen, and the help shown at the first hit. One of the game's roles
// implements it and the game registers it (CGameHooks); without one the menu
// ends and starts nothing.

class CMainMenuGame
{
public:
  virtual ~CMainMenuGame() = default;
  // Any running game ends (a network game included); with the flag its
  // maps are unloaded.
  virtual void EndGameSession(bool unloadModels) = 0;
  // A new campaign's live state, its squad made from the start team of the
  // mission it begins with.
  virtual void SetupNewGameWithStartTeam() = 0;
  virtual void SetShowPauseWhenHitHelp(bool show) = 0;
};

void SetMainMenuGame(CMainMenuGame* game);
// Null when no game registered one.
CMainMenuGame* GetMainMenuGame();
