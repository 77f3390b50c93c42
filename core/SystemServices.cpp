/*
 * Passes requests for the window, folders, desktop and new processes on to the platform layer.
 * Paths arrive from it as std::string, and CopyToBuffer puts them into the caller's buffer whole
 * or not at all.
 */
#include "core/SystemServices.h"

#include "core/GameWindow.h"
#include "core/Timing.h"
#include "platform/PlatformSystem.h"
#include "platform/PlatformWindow.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
bool CopyToBuffer(const std::string& text, char* buffer, std::size_t size)
{
  if (size == 0) {
    return false;
  }
  buffer[0] = '\0';
  // The size must include the NUL: "abc" needs 4. A longer text is not cut; the buffer stays
  // empty.
  if (text.size() + 1 > size) {
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}
} // namespace

void PostCloseMessage()
{
  if (CPlatformWindow* window = GetGameWindow()) {
    window->PostCloseMessage();
  }
}

void WaitMilliseconds(std::uint32_t milliseconds)
{
  // Compare elapsed time, not end times, so the wrap of the tick count at
  // 2^32 ms cannot end the wait early or make it endless.
  const std::uint32_t start = GetTickCount();
  // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (GetTickCount() - start < milliseconds) {
  }
}

bool GetTempFolder(char* buffer, std::size_t size)
{
  CopyToBuffer(GetTemporaryFolder(), buffer, size);
  return true;
}

bool GetModulePath(char* buffer, std::size_t size)
{
  const std::string path = GetExecutablePath();
  return !path.empty() && CopyToBuffer(path, buffer, size);
}

std::size_t FolderPartLength(const char* path)
{
  const char* cut = std::strrchr(path, '\\');
  if (cut == nullptr) {
    cut = std::strrchr(path, '/');
  }
  // Adding 1 keeps the separator: "C:\a\b.exe" gives 5. A '/' counts only without any '\', so
  // "a\b/c" gives 2.
  return cut == nullptr ? 0 : static_cast<std::size_t>(cut - path) + 1;
}

void SetCurrentFolderToModule()
{
  const std::string path = GetExecutablePath();
  SetCurrentFolder(path.substr(0, FolderPartLength(path.c_str())));
}

int GetScreenColorDepth()
{
  return GetDesktopBitsPerPixel();
}

bool RunProgram(const char* program, const char* argument, int mode)
{
  if (program == nullptr || *program == '\0') {
    return false;
  }
  std::vector<std::string> arguments;
  if (argument != nullptr) {
    arguments.emplace_back(argument);
  }
  return SpawnProgram(program, arguments, mode == 1);
}
