#pragma once
// Paths, folders, processes and the desktop of the operating system.

#include <string>
#include <vector>

// Full path of the running executable; empty when it cannot be read.
std::string GetExecutablePath();
// The temporary folder, ending in '/'.
std::string GetTemporaryFolder();
// Makes the folder the current one; false when it cannot.
bool SetCurrentFolder(const std::string& folder);
std::string GetCurrentFolder();
// Starts a program with an argument vector (no shell ever sees them); the
// child's output is hidden when hidden is set. True when it was started.
bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, bool hidden);
// Bits per pixel of the desktop; 0 when unknown.
int GetDesktopBitsPerPixel();
// The keyboard repeat settings: delay 0 (shortest) to 3, speed 0 (slowest)
// to 31. The system answers neither, so these are the desktop's usual
// values, delay 1 and speed 31.
int GetKeyboardDelaySetting();
int GetKeyboardSpeedSetting();
