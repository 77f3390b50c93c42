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
  // The preload's last step opened the main menu; play begins from there.
  delete loadingPictures;
}
