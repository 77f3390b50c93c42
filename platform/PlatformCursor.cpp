/*
 * Does nothing unless SDL's video subsystem is running.
 */
#include "platform/PlatformCursor.h"

#include <SDL.h>

void SetPlatformCursorVisible(bool visible)
{
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}
