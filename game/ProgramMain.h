#pragma once
// The program's entry shared by the game and by the test programs that start
// it another way: the arguments joined into the command line the start-up
// reads, then the application's run with the given start-up step.

#include "core/ApplicationShell.h"

int RunProgram(int argc, char** argv, LoadGameDataFunction loadGameData);
