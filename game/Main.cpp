// The program's entry.

#include "core/ApplicationShell.h"
#include "game/LoadGameData.h"

#include <string>

int main(int argc, char** argv)
{
  std::string commandLine;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) {
      commandLine += ' ';
    }
    commandLine += argv[index];
  }
  return ApplicationMain(commandLine.c_str(), "sdl", &LoadGameData);
}
