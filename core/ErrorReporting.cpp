#include "core/ErrorReporting.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/MouseState.h"
#include "platform/PlatformMessageBox.h"

#include <cstdio>
#include <cstdlib>

namespace
{
SSystemDialogHooks g_systemDialogHooks;
}

void SetSystemDialogHooks(const SSystemDialogHooks& hooks)
{
  g_systemDialogHooks = hooks;
}

void ReportError(const char* title, const char* text)
{
  // The game may have hidden the cursor; the player needs it to close the
  // box. Afterwards the pointer is what the mouse state says again.
  ShowSystemArrow();
  ShowPlatformMessageBox(title, text, EMessageBoxButtons::Ok, EMessageBoxIcon::Error, true);
  GetMouseState().ApplyCursorVisibility();
}

void FatalError(const char* title, const char* text)
{
  ReportError(title, text);
  std::exit(-1);
}

void LogWarning(const char* text)
{
  std::fprintf(stderr, "%s\n", text != nullptr ? text : "");
  LogFileAccessNote(text != nullptr ? text : "");
}

void ShowMessageBox(const char* title, const char* text)
{
  ShowPlatformMessageBox(title, text, EMessageBoxButtons::Ok, EMessageBoxIcon::None, true);
}

bool AskOkCancel(const char* title, const char* text, bool okIsDefault)
{
  if (g_systemDialogHooks.begin != nullptr) {
    g_systemDialogHooks.begin();
  }
  const bool ok =
      ShowPlatformMessageBox(title, text, EMessageBoxButtons::OkCancel, EMessageBoxIcon::Warning, okIsDefault);
  if (g_systemDialogHooks.end != nullptr) {
    g_systemDialogHooks.end();
  }
  return ok;
}

namespace
{
// The platform layer sits below the list of resets, so the message box hook
// it keeps goes back with the error reporting that shows the box.
void ResetDialogHooks()
{
  SetMessageBoxHook(nullptr);
  SetSystemDialogHooks(SSystemDialogHooks{});
}

const bool kDialogHooksReset = AddEngineStateReset(&ResetDialogHooks);
} // namespace
