#pragma once
// The in-game menu windows, as one role of the game object: the windows that
// open over play (the escape menu, the death window, the map chooser) and
// the side the front end's in-game menus reach (SetInGameMenuGame), whose
// restarts, respawns and new maps it hands to the game's flow. COrvane owns
// it and registers it with the layer game, whose ShowEscapeMenu and
// ShowDeathWindow come here (CGameWindowsOverPlay).

#include "frontend/hooks/InGameMenuGame.h"
#include "world/GameWindowsOverPlay.h"

class COrvane;

class COrvaneInGameMenus : public CInGameMenuGame, public CGameWindowsOverPlay
{
public:
  explicit COrvaneInGameMenus(COrvane& game) : m_game(game) {}
  COrvaneInGameMenus(const COrvaneInGameMenus&) = delete;
  COrvaneInGameMenus& operator=(const COrvaneInGameMenus&) = delete;

  // Refused (false, nothing opens) while an escape menu or the end game
  // menu is open, or without a root window; the Esc key and the button
  // box's options ask it.
  bool ShowEscapeMenu() override;
  // The "You Have Died" window, centred.
  void ShowDeathWindow() override;
  // The map chooser over the maps of "Levels/", centred.
  void ShowMapSelect();

  // The menus' requests, handed to the game's flow.
  void OnRestartMapMessage() override;
  void RestartFromDeathWindow() override;
  void EndGameToMainMenu(CJFrameWindow* window) override;
  void SetupGameForMap() override;
  void RespawnTeam(const std::vector<int>& rosterIndices) override;
  void StartGameOnMap(const char* mapName, const char* spawnName) override;

private:
  COrvane& m_game;
};
