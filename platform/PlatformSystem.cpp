/*
 * Reaches the operating system through POSIX calls, std::filesystem and SDL, and turns a failed
 * call into a plain answer: an empty string, false or 0. The functions keep no state of their own,
 * but the current folder they read and set belongs to the whole process.
 */
#include "platform/PlatformSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

std::string GetExecutablePath()
{
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string GetTemporaryFolder()
{
  const char* folder = std::getenv("TMPDIR");
  std::string result = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  // The fallback above keeps result from being empty, which back() requires; "/var/tmp" becomes
  // "/var/tmp/".
  if (result.back() != '/') {
    result += '/';
  }
  return result;
}

bool SetCurrentFolder(const std::string& folder)
{
  return !folder.empty() && chdir(folder.c_str()) == 0;
}

std::string GetCurrentFolder()
{
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, bool hidden)
{
  std::vector<char*> argv;
  // argv holds pointers into program and arguments, so both must outlive the spawn call; the
  // program itself comes first, by convention.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (hidden) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  // The path is used as given, with no search of PATH, and 0 says nothing about how the child
  // later ends.
  const int result = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0;
}

int GetDesktopBitsPerPixel()
{
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    return 0;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    return 0;
  }
  return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

int GetKeyboardDelaySetting()
{
  return 1;
}

int GetKeyboardSpeedSetting()
{
  return 31;
}
