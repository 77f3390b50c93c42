#pragma once
// Message boxes: the one channel of fatal errors, plain notices and OK/Cancel
// questions. A fatal error is ReportError followed by exit code -1; FatalError
// does both.

// Shows a modal box with an OK button over the game window, the system cursor
// visible while it shows. Callers exit with code -1 afterwards.
void ReportError(const char* title, const char* text);
// ReportError, then ends the process with exit code -1.
[[noreturn]] void FatalError(const char* title, const char* text);
// One line on standard error (and in the file-access log when it is open)
// about bad content the program leaves out and goes on without.
void LogWarning(const char* text);
// A plain box with an OK button.
void ShowMessageBox(const char* title, const char* text);
// A warning with OK and Cancel; Enter chooses OK only when okIsDefault. True for OK.
bool AskOkCancel(const char* title, const char* text, bool okIsDefault);

// The hooks that let the system dialogs share the screen with the display.
struct SSystemDialogHooks {
  void (*begin)() = nullptr;
  void (*end)() = nullptr;
};
void SetSystemDialogHooks(const SSystemDialogHooks& hooks);
