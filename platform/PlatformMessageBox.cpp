#include "platform/PlatformMessageBox.h"

#include "platform/SdlWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{
MessageBoxHook g_messageBoxHook = nullptr;

enum { OkButtonId = 1, CancelButtonId = 2 };

Uint32 FlagsFor(EMessageBoxIcon icon)
{
  switch (icon) {
  case EMessageBoxIcon::Warning:
    return SDL_MESSAGEBOX_WARNING;
  case EMessageBoxIcon::Error:
    return SDL_MESSAGEBOX_ERROR;
  default:
    return SDL_MESSAGEBOX_INFORMATION;
  }
}

// SDL's boxes need a real display: none under the dummy or offscreen drivers,
// and none before the window exists unless the session has a display.
bool CanShowBoxes()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) {
    driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      return false;
    }
  }
  return driver == nullptr || (SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0);
}

// SDL needs a display for its boxes; the answer is -1 when none could be shown.
int ShowSdlBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons, EMessageBoxIcon icon,
               bool okIsDefault)
{
  SDL_MessageBoxButtonData data[2] = {};
  int count = 0;
  data[count++] = {okIsDefault ? Uint32(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u, OkButtonId, "OK"};
  if (buttons == EMessageBoxButtons::OkCancel) {
    Uint32 cancelFlags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    if (!okIsDefault) {
      cancelFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    }
    data[count++] = {cancelFlags, CancelButtonId, "Cancel"};
  }
  if (!CanShowBoxes()) {
    return -1;
  }
  SDL_MessageBoxData box{};
  box.flags = FlagsFor(icon);
  box.window = GetSdlMainWindow();
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = count;
  box.buttons = data;
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    return -1;
  }
  return chosen;
}
} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
  g_messageBoxHook = hook;
}

bool ShowPlatformMessageBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons,
                            EMessageBoxIcon icon, bool okIsDefault)
{
  if (g_messageBoxHook != nullptr) {
    return g_messageBoxHook(title, text, buttons, okIsDefault);
  }
  const int chosen = ShowSdlBox(title, text, buttons, icon, okIsDefault);
  if (chosen == OkButtonId) {
    return true;
  }
  if (chosen == CancelButtonId) {
    return false;
  }
  // No box could be shown (no display, or the user closed it): answer the default.
  const bool answer = buttons == EMessageBoxButtons::Ok || okIsDefault;
  if (chosen < 0) {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    // Nobody saw the question, so the log says what was chosen for them.
    if (buttons == EMessageBoxButtons::OkCancel) {
      std::fprintf(stderr, "[%s] answered %s (no one to ask)\n", title.c_str(), answer ? "OK" : "Cancel");
    }
  }
  return answer;
}
