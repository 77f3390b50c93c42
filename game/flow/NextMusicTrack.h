#pragma once
// The game's choice of music when none is asked for: the music player calls
// it (through its next-track function) whenever a track ends.

// The current mission's next random song; without a current mission the
// song it chose last. Null lets the music list hand out its next track.
const char* NextMusicTrack();
// Gives the function to the application's music player and to every music
// player made later.
void InstallNextMusicTrack();
