#pragma once
// Thin services over the operating system shared by the whole program.

#include <cstddef>
#include <cstdint>

// Asks the game window to close; the window procedure then ends the process.
void PostCloseMessage();
// Busy-waits for the given time, pumping nothing.
void WaitMilliseconds(std::uint32_t milliseconds);
// The temporary folder with its trailing separator; always true.
bool GetTempFolder(char* buffer, std::size_t size);
// Full path of the executable; false when it cannot be read (or does not fit).
bool GetModulePath(char* buffer, std::size_t size);
// Makes the executable's folder the current folder.
void SetCurrentFolderToModule();
// Colour depth of the desktop in bits per pixel (0 when unknown).
int GetScreenColorDepth();
// Starts a program, passing argument (when not null) as its one argument.
// mode 1 hides the program's output. True when the program was started.
bool RunProgram(const char* program, const char* argument, int mode);

// The folder part of a path: everything up to and including its last '\'
// (or, when there is none, its last '/'); empty when there is neither.
std::size_t FolderPartLength(const char* path);
