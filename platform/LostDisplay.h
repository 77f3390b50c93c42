#pragma once
// The end of the game when its X display goes away (the server died or was
// killed): one line on stderr naming the display, then the process ends at
// once with exit code 1. Xlib's own answer, exit(), runs the exit handlers,
// which destroy the game window over the dead connection: SDL then waits for
// that server's reply for ever, spinning a core.

// Installs the handler for Xlib's connection errors; for SDL's X11 driver
// only (any other driver keeps its own way). Safe to call more than once.
void EndGameOnLostDisplay();
