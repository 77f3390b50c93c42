#pragma once
// The one translation from SDL's key positions to the game's key codes: PC
// set-1 scan codes, plus 256 for the extended keys, and virtual key codes.

struct SKeyCodes {
  int keyCode = 0; // 0 when the key has no PC scan code
  int virtualKey = 0;
};

// sdlScancode is an SDL_Scancode value.
SKeyCodes MapSdlScancode(int sdlScancode);

// The system's display name of the key with that game key code; null when
// the code names no key the system knows by name.
const char* GetKeyCodeName(int keyCode);
