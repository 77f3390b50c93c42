#pragma once
// The game's choice of music when none is asked for: the music player calls
// it (through its next-track function) whenever a track ends.

// The name of the current mission's music track; null lets the music list
// hand out its next track.
const char* NextMusicTrack();
// Gives the function to the application's music player and to every music
// player made later.
void InstallNextMusicTrack();
