#pragma once
// The program's shell around the application object: the game window, the
// message pump that feeds the input state, the window procedure, and the
// entry point's start-up and endless loop.

#include "core/GameWindow.h"
#include "platform/WindowMessage.h"

// The window has the focus of an active application.
bool IsWindowActive();
bool IsWindowMinimised();
// Sets both flags as the window procedure would (tests).
void SetWindowState(bool active, bool minimised);
const char* GetCommandLine();
// Sets the command line as the entry point does (tests); the text must outlive its use.
void SetCommandLine(const char* commandLine);

// One pass of the message pump: takes every waiting message, feeds it to the
// keyboard and mouse state and hands it to the window procedure. A nested
// call (from code a message runs) returns at once. While the window is
// inactive or minimised every look for a message waits 100 ms first.
void PumpMessages();
// Writes what a message tells of the keyboard and the mouse into their state.
void FeedInputState(const SWindowMessage& message);
// The engine character of a key-down for keys that type nothing themselves; 0 for none.
unsigned MapCharacterToKey(int virtualKey);
// True for the keys that would open a window's system menu: the game swallows them.
bool IsSwallowedSystemKey(int virtualKey);
// The game window's handling of a message. A close request ends the process
// (exit code 0) after the application has been deleted.
void WindowProc(const SWindowMessage& message);
// Turns the window into a captioned window sized to the screen.
void SizeWindowForWindowedMode();

// Creates and deletes a test file in the current folder: the game keeps its
// settings, saves and caches beside the executable.
bool ProbeCurrentFolderIsWritable();
// Whether the game's data is there: the folder (not empty) or its archive.
inline constexpr const char kGameDataFolder[] = "Data";
bool HasGameData(const char* dataFolder);

// The game's start-up entry: builds the game object and preloads its content.
using LoadGameDataFunction = void (*)();

// The entry point: window, writability test, start-up, then the endless loop
// of one pump pass and one tick. Returns only when the game folder cannot be
// written (kStartRefusedExitCode: a start that failed is never a success);
// every other end goes through the window procedure or a fatal error.
// windowBackEnd is "sdl" or "null".
inline constexpr int kStartRefusedExitCode = 1;
int ApplicationMain(const char* commandLine, const char* windowBackEnd, LoadGameDataFunction loadGameData);
// The same with a window made by the caller (a scripted or recording one);
// serviceBackEnd ("sdl" or "null") chooses the display, sound and movies.
int ApplicationMain(const char* commandLine, std::unique_ptr<CPlatformWindow> window, const char* serviceBackEnd,
                    LoadGameDataFunction loadGameData);
