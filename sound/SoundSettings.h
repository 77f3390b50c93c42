#pragma once
// The player's sound choices in the settings file (section "Options"),
// applied once at start-up.

constexpr int kSilentMusicVolume = -3333;

// Reads "Music Volume" (default -800) and "Music Mute" (default 0) into the
// application's music volume (silence when muted).
void ApplySoundSettings();
