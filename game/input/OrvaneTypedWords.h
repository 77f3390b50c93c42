#pragma once
// The game's typed debug words: PLOVKUN switches the cheat mode, and while
// it is on ZAFQ wins the mission and TRAZO repairs the squad.

// Adds the words to the typed word list once for the run (in the order
// ZAFQ, TRAZO, PLOVKUN, so the list holds them the other way round) and
// installs the list as the keyboard's hook.
void InstallTypedWords();
// Off when the program starts.
bool AreCheatsEnabled();
void SetCheatsEnabled(bool enabled);
