#include "game/ProgramMain.h"

#include <string>

int RunProgram(int argc, char** argv, LoadGameDataFunction loadGameData)
{
  std::string commandLine;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) {
      commandLine += ' ';
    }
    commandLine += argv[index];
  }
  return ApplicationMain(commandLine.c_str(), "sdl", loadGameData);
}
