#pragma once
// The display keys of the settings file (section "Options"):
//   "Screen Width" (640), "Screen Height" (480), "Screen Bit Depth" (16; 24
//   falls back to a 32-bit mode), "Screen Brightness" (1.0, read within 0..3).
// The size read is written back as 640 by 480 at once, so that a mode that
// does not work is not tried again on the next start; RestoreDisplaySettings
// puts the remembered size back. When no mode answers the settings, the
// default mode (640 by 480 at 16 bits, full screen, else in the window) is
// used and written back, depth included, so that one bad setting never keeps
// the game from starting.

class CScreenFrame;

// Reads the keys, sets the mode on the screen (ending the process with
// "Couldn't set resolution" only when not even the default mode can be set),
// records the depth in use in the application and gives the screen its
// brightness.
void ApplyDisplaySettings(CScreenFrame& screen);
// Writes the remembered width and height back, once.
void RestoreDisplaySettings();
