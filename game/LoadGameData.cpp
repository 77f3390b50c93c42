#include "game/LoadGameData.h"

#include "game/Orvane.h"

void LoadGameData()
{
  COrvane* game = new COrvane();
  // Deleted by the window procedure when the game ends.
  game->Preload(nullptr);
}
