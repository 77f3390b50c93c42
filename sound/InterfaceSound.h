#pragma once
// The interface sound channel: the one looping sound that screens play behind
// themselves (a room's ambience), from the game sound bank. A new sound
// replaces the current one; asking for the current one again only restarts
// it when it has stopped.

// Nothing when the bank has no sound of that name.
void PlayInterfaceSound(const char* name);
// Stops the current sound, if any, and forgets it.
void StopInterfaceSound();
