/*
 * Creates the load screen, sets its return window before opening, and deletes it if opening fails.
 */
#include "frontend/LoadGameOpener.h"

#include "frontend/LoadGameScreen.h"
#include "frontend/OpenTopLevelWindow.h"

void OpenLoadGameScreen(CJWindow* /*window*/, CJWindow* returnWindow)
{
  auto* screen = new CLoadGameScreen(nullptr);
  screen->SetReturnWindow(returnWindow);
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
}
