#pragma once
// Opens an in-game window in front of the root window's children, keeping
// its own rectangle. A first version: the info bar that also opens itself
// this way comes with the rest of the in-game interface.

class CJWindow;

// False (the window left unlinked, still the caller's) without a root window.
bool OpenTopLevelWindow(CJWindow* window);
