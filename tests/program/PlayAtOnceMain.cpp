// The program's own start-up, then play on the rules' first map as the main
// menu's New Game leads to it: the whole-game tests that start the program
// need a map loaded with no one there to click the menu.

#include "core/ApplicationShell.h"
#include "game/LoadGameData.h"
#include "game/Orvane.h"
#include "kit/game/KitPlayAfterStartUp.h"

#include <string>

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
  std::string commandLine;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) {
      commandLine += ' ';
    }
    commandLine += argv[index];
  }
  return ApplicationMain(commandLine.c_str(), "sdl", &LoadGameDataAndPlay);
}
