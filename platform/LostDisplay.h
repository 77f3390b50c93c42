#pragma once
// The end of the game when its X display goes away (the server died or was
// killed): one line on stderr naming the display, then the process ends at
// once with exit code 1. Xlib's own answer, exit(), runs the exit handlers,
// which destroy the game window over the dead connection: SDL then waits for
// that server's reply for ever, spinning a core.
//
// Xlib's handler only hears of the loss when Xlib itself reads or writes the
// connection. The presenting driver may talk to the server without Xlib and
// wait there for ever, and a game at rest may not touch the connection at all;
// so a watcher thread also looks at the connection's socket ten times a second
// and ends the game the same way when the server has hung up. A fault in a
// display library while the server has hung up (it read the dead
// connection's null reply before Xlib noticed) ends the game the same way too.

struct SDL_Window;

// Installs the handler for Xlib's connection errors; for SDL's X11 driver
// only (any other driver keeps its own way). Safe to call more than once.
void EndGameOnLostDisplay();
// Starts watching the connection the window was made on (X11 only; nothing
// for any other driver). Stopped by StopWatchingDisplay, which must come
// before the window and its connection close: a closed socket would look lost.
void WatchDisplayOf(SDL_Window* window);
void StopWatchingDisplay();
