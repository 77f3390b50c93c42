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

// What shows a box on the display and answers the button chosen: 1 OK, 2
// Cancel, 0 closed without a choice, -1 when none could be shown. SDL's boxes
// unless replaced (tests put a stand-in; null restores them). It runs on a
// thread of its own while the caller waits, so that a close signal (SIGINT,
// SIGTERM) ends the wait: the box's helper processes are ended, the default
// is answered and the signal stays pending for the main loop.
using PlatformBoxShower = int (*)(const std::string& title, const std::string& text, EMessageBoxButtons buttons,
                                  EMessageBoxIcon icon, bool okIsDefault);
void SetPlatformBoxShower(PlatformBoxShower shower);
