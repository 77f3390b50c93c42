// The program's entry.

#include "game/LoadGameData.h"
#include "game/ProgramMain.h"

int main(int argc, char** argv)
{
  return RunProgram(argc, argv, &LoadGameData);
}
