#pragma once
// The in-game windows the game opens in front of its root window, which owns
// them: whether it still shows one, and taking one down.

class CJWindow;
class CLayerGame;

// Whether the window is one of the root window's children (only the address
// is compared: a field may hold a window the toolkit freed); false without a
// root window.
bool IsShownByRoot(CLayerGame& game, const CJWindow* window);
// Destroys the window when the root window still shows it; the field is
// cleared either way.
void DestroyTopWindow(CLayerGame& game, CJWindow*& window);
