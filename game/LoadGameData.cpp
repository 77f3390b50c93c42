#include "game/LoadGameData.h"

#include "core/FileHandle.h"
#include "frontend/LoadingPictures.h"
#include "game/Orvane.h"

void LoadGameData()
{
  auto* loadingPictures = new CLoadingPictures();
  COrvane* game = new COrvane(loadingPictures);
  // Deleted by the window procedure when the game ends.
  BeginLogSection("Load Game Data");
  game->Preload(loadingPictures);
  EndLogSection();
  delete loadingPictures;
  // First version: play begins at once on the rules' first map; the main
  // menu opens here once the start-up's tests expect it.
  game->StartNewGame(1, nullptr, nullptr, nullptr);
}
