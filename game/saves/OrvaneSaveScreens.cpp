// The saved games' side of the save and load screens.

#include "game/saves/OrvaneSaveGames.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/SaveGameScreen.h"
#include "graphics/Frame.h"
#include "platform/KeyCodes.h"

bool COrvaneSaveGames::SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail)
{
  return SaveGameFile(name, label, false, thumbnail);
}

bool COrvaneSaveGames::LoadSavedGame(const char* folder, const char* name)
{
  return LoadGameFile(name, folder);
}

bool COrvaneSaveGames::DeleteSavedGame(const char* folder, const char* name)
{
  return DeleteSaveFiles(name, folder);
}

void COrvaneSaveGames::ShowSavingStatus(const char* text, float seconds)
{
  m_game.GetRoles().GetOverlays().ShowStatusText(text, seconds);
}

void COrvaneSaveGames::SetPlayfieldShown(bool shown)
{
  m_game.SetInPlay(shown);
}

void COrvaneSaveGames::ShowSaveGameScreen()
{
  // The key that opened the screen is taken, so that the screen does not see
  // the same press.
  GetKeyboardState().TakePressedWith(KeyCode::F9);
  m_game.SetTopWindow(new CSaveGameScreen(nullptr), false);
}

void COrvaneSaveGames::ShowLoadGameScreen()
{
  GetKeyboardState().TakePressedWith(KeyCode::F10);
  m_game.SetTopWindow(new CLoadGameScreen(nullptr), false);
}

std::unique_ptr<CFrame> COrvaneSaveGames::DrawPlayerView()
{
  return DrawWholePlayerView();
}
