#pragma once
// The game's one window, kept apart from the shell so that services that only
// post to the window (the close request) do not pull in the message pump.

#include <memory>

class CPlatformWindow;

// The game's one window; null before the entry point made it (tests set their own).
CPlatformWindow* GetGameWindow();
// Makes a window the game window, taking it over (tests pass a null window).
void SetGameWindow(std::unique_ptr<CPlatformWindow> window);
