#pragma once
// Opens an in-game window in front of the root window's children, keeping
// its own rectangle. The game opens its bars (info bar, inventory bar, team
// bar, chat lines) and its in-game screens this way.

class CJWindow;

// False (the window left unlinked, still the caller's) without a root window.
bool OpenTopLevelWindow(CJWindow* window);
