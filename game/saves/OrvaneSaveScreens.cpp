// The game object's side of the save and load screens and of the in-game
// menu windows.

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/SaveGameScreen.h"
#include "game/flow/GameFlowScreens.h"
#include "graphics/Frame.h"
#include "platform/KeyCodes.h"

bool COrvane::SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail)
{
  return SaveGameFile(name, label, false, thumbnail);
}

bool COrvane::LoadSavedGame(const char* folder, const char* name)
{
  return LoadGameFile(name, folder);
}

bool COrvane::DeleteSavedGame(const char* folder, const char* name)
{
  return DeleteSaveFiles(name, folder);
}

void COrvane::ShowSaveGameScreen()
{
  // The key that opened the screen is taken, so that the screen does not see
  // the same press.
  GetKeyboardState().TakePressedWith(KeyCode::F9);
  SetTopWindow(new CSaveGameScreen(nullptr), false);
}

void COrvane::ShowLoadGameScreen()
{
  GetKeyboardState().TakePressedWith(KeyCode::F10);
  SetTopWindow(new CLoadGameScreen(nullptr), false);
}

std::unique_ptr<CFrame> COrvane::DrawPlayerView()
{
  return DrawWholePlayerView();
}

void COrvane::EndGameToMainMenu(CJFrameWindow* window)
{
  // First version: the main menu follows the window's closing instead of
  // taking its place; it comes with the main menu screen.
  GetGameFlowScreens().ShowMainMenu(window, false);
  ClearWorld(true);
}
