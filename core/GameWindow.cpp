/*
 * Owns the game's single window in a function-local static and registers, during static
 * initialization, an engine state reset that destroys it by storing null.
 */
#include "core/GameWindow.h"

#include "core/EngineState.h"
#include "platform/PlatformWindow.h"

namespace
{
std::unique_ptr<CPlatformWindow>& Window()
{
  static std::unique_ptr<CPlatformWindow> window;
  return window;
}
} // namespace

CPlatformWindow* GetGameWindow()
{
  return Window().get();
}

void SetGameWindow(std::unique_ptr<CPlatformWindow> window)
{
  Window() = std::move(window);
}

namespace
{
const bool kGameWindowReset = AddEngineStateReset([] { SetGameWindow(nullptr); });
} // namespace
