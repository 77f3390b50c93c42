// The game object's side of the save and load screens and of the in-game
// menu windows. A first version: the
// saved-game operations read and write "Save Game" only, so a game listed
// from the cache folder's copy does not load yet (it fails cleanly), and the
// player's view for the thumbnail is not drawn yet (the save gets none);
// both come with the game's side of saved games.

#include "game/Orvane.h"

#include "game/GameFlowScreens.h"
#include "graphics/Frame.h"

bool COrvane::SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail)
{
  return SaveGameFile(name, label, false, thumbnail);
}

bool COrvane::LoadSavedGame(const char* /*folder*/, const char* name)
{
  return LoadGameFile(name);
}

bool COrvane::DeleteSavedGame(const char* /*folder*/, const char* name)
{
  return DeleteSaveFiles(name);
}

std::unique_ptr<CFrame> COrvane::DrawPlayerView()
{
  return nullptr;
}

void COrvane::EndGameToMainMenu(CJFrameWindow* window)
{
  // First version: the main menu follows the window's closing instead of
  // taking its place; it comes with the main menu screen.
  GetGameFlowScreens().ShowMainMenu(window, false);
  ClearWorld(true);
}
