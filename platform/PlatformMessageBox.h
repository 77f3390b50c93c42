#pragma once
// Modal message boxes over the game window. Without a display they print the
// title and the text to standard error and answer the default button.

#include <string>

enum class EMessageBoxButtons { Ok, OkCancel };
enum class EMessageBoxIcon { None, Warning, Error };

// True when OK was chosen. okIsDefault says which button Enter chooses.
bool ShowPlatformMessageBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons,
                            EMessageBoxIcon icon, bool okIsDefault);

// Replaces the boxes for the rest of the run (tests); null restores them.
using MessageBoxHook = bool (*)(const std::string& title, const std::string& text, EMessageBoxButtons buttons,
                                bool okIsDefault);
void SetMessageBoxHook(MessageBoxHook hook);
