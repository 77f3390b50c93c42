#pragma once
// The program's entry shared by the game and by the test programs that start
// it another way: the arguments joined into the command line the start-up
// reads, then the application's run with the given start-up step.
//
// Two settings of the environment change where the input comes from:
// TAVREL_INPUT_SCRIPT names an input script the game plays headless on the
// stepped clock (no display, no sound), ending when the script does;
// TAVREL_RECORD_INPUT names the file into which a run in the window records
// the player's input as such a script. With a script, TAVREL_WINDOW_TREE
// names a file to which each of the script's report lines appends the
// window tree (see CWindowTreeWriter).

#include "core/ApplicationShell.h"

inline constexpr const char kInputScriptVariable[] = "TAVREL_INPUT_SCRIPT";
inline constexpr const char kRecordInputVariable[] = "TAVREL_RECORD_INPUT";
inline constexpr const char kWindowTreeVariable[] = "TAVREL_WINDOW_TREE";

int RunProgram(int argc, char** argv, LoadGameDataFunction loadGameData);
