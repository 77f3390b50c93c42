// The program's own start-up, then play on the rules' first map as the main
// menu's New Game leads to it: the whole-game tests that start the program
// need a map loaded with no one there to click the menu.

#include "game/Orvane.h"
#include "game/ProgramMain.h"
#include "game/saves/LoadGameData.h"
#include "kit/game/KitPlayAfterStartUp.h"

namespace
{
void LoadGameDataAndPlay()
{
  LoadGameData();
  if (COrvane* game = GetOrvane()) {
    StartKitPlayAfterStartUp(*game);
  }
}
} // namespace

int main(int argc, char** argv)
{
  return RunProgram(argc, argv, &LoadGameDataAndPlay);
}
