// The program's entry.

#include "game/ProgramMain.h"
#include "game/saves/LoadGameData.h"

// LoadGameData is passed as a callback, not called here; RunProgram's result is the exit code.
int main(int argc, char** argv)
{
  return RunProgram(argc, argv, &LoadGameData);
}
