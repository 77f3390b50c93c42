#include "platform/LostDisplay.h"

#include <SDL.h>
// After SDL: Xlib's macros (None, Bool, Status) stay out of its headers.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Xlib ends the process itself when this returns, so it never does. Nothing
// that talks to the display may run after it: no exit handlers, no static
// destructors, only the line saying why the game is gone.
int OnLostConnection(Display* display)
{
  std::fprintf(stderr, "The connection to the display \"%s\" was lost; the game ends.\n",
               display != nullptr ? DisplayString(display) : "");
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}
} // namespace

void EndGameOnLostDisplay()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
    XSetIOErrorHandler(OnLostConnection);
  }
}
