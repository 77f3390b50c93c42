#pragma once
// The display keys of the settings file (section "Options"):
//   "Screen Width" (640), "Screen Height" (480), "Screen Bit Depth" (16; 24
//   falls back to a 32-bit mode), "Screen Brightness" (1.0, read within 0..3).
// The size read is written back as 640 by 480 at once, so that a mode that
// does not work is not tried again on the next start; RestoreDisplaySettings
// puts the remembered size back.

class CScreenFrame;

// Reads the keys, sets the mode on the screen (ending the process with
// "Couldn't set resolution" when none can be set), records the depth read in
// the application and gives the screen its brightness.
void ApplyDisplaySettings(CScreenFrame& screen);
// Writes the remembered width and height back, once.
void RestoreDisplaySettings();
