/*
 * Builds the load screen without an owner, hands it the return window, and deletes it if opening
 * fails.
 */
#include "frontend/screens/LoadGameOpener.h"

#include "frontend/screens/LoadGameScreen.h"
#include "frontend/windows/OpenTopLevelWindow.h"

void OpenLoadGameScreen(CJWindow* /*window*/, CJWindow* returnWindow)
{
  auto* screen = new CLoadGameScreen(nullptr);
  screen->SetReturnWindow(returnWindow);
  if (!OpenTopLevelWindow(screen)) {
    delete screen;
  }
}
