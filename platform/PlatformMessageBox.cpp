#include "platform/PlatformMessageBox.h"

#include "platform/PlatformClock.h"
#include "platform/PlatformSignals.h"
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace
{
MessageBoxHook g_messageBoxHook = nullptr;
PlatformBoxShower g_boxShower = nullptr;

constexpr std::uint32_t kWaitStepMilliseconds = 20;
// How long the box's helpers are given to end after a close signal: 1 s.
constexpr int kEndingRounds = 50;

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

// SDL's box; the answer is -1 when none could be shown or it was closed.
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

// The boot clock in the ticks /proc gives process start times in.
unsigned long long BootTicksNow()
{
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto ticks = static_cast<unsigned long long>(sysconf(_SC_CLK_TCK));
  return static_cast<unsigned long long>(now.tv_sec) * ticks +
         static_cast<unsigned long long>(now.tv_nsec) * ticks / 1000000000ull;
}

// Ends the children of this process started since the given time: the
// programs a box runs to show itself (zenity, a forked box of SDL's own),
// which would otherwise outlive the wait for them.
void EndBoxChildren(unsigned long long since)
{
  const pid_t self = getpid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the name in parentheses: state, parent, ..., start time (the 20th).
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
      continue;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    std::string skipped;
    for (int i = 0; i < 17 && fields >> skipped; ++i) {
    }
    unsigned long long started = 0;
    if (parent == self && fields >> started && started >= since) {
      kill(static_cast<pid_t>(std::stol(name)), SIGTERM);
    }
  }
}

// Shows the box on a thread of its own and waits for it, or for a close signal.
// -2 when a close signal ended the wait.
int ShowWhileClosable(PlatformBoxShower shower, const std::string& title, const std::string& text,
                      EMessageBoxButtons buttons, EMessageBoxIcon icon, bool okIsDefault)
{
  if (IsCloseSignalPending()) {
    return -2;
  }
  struct SCall {
    std::string title, text;
    std::atomic<bool> done{false};
    int chosen = -1;
  };
  // Shared with the thread, which may outlive this call.
  auto call = std::make_shared<SCall>();
  call->title = title;
  call->text = text;
  const unsigned long long since = BootTicksNow();
  std::thread helper([call, shower, buttons, icon, okIsDefault] {
    call->chosen = shower(call->title, call->text, buttons, icon, okIsDefault);
    call->done.store(true, std::memory_order_release);
  });
  while (!call->done.load(std::memory_order_acquire)) {
    if (IsCloseSignalPending()) {
      for (int i = 0; i < kEndingRounds && !call->done.load(std::memory_order_acquire); ++i) {
        EndBoxChildren(since);
        PlatformSleep(kWaitStepMilliseconds);
      }
      // A box drawn by the thread itself cannot be ended from here; it goes
      // with the process, which is closing.
      if (call->done.load(std::memory_order_acquire)) {
        helper.join();
      } else {
        helper.detach();
      }
      return -2;
    }
    PlatformSleep(kWaitStepMilliseconds);
  }
  helper.join();
  return call->chosen;
}
} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
  g_messageBoxHook = hook;
}

void SetPlatformBoxShower(PlatformBoxShower shower)
{
  g_boxShower = shower;
}

bool ShowPlatformMessageBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons,
                            EMessageBoxIcon icon, bool okIsDefault)
{
  if (g_messageBoxHook != nullptr) {
    return g_messageBoxHook(title, text, buttons, okIsDefault);
  }
  int chosen = -1;
  if (g_boxShower != nullptr) {
    chosen = ShowWhileClosable(g_boxShower, title, text, buttons, icon, okIsDefault);
  } else if (CanShowBoxes()) {
    chosen = ShowWhileClosable(&ShowSdlBox, title, text, buttons, icon, okIsDefault);
  }
  if (chosen == OkButtonId) {
    return true;
  }
  if (chosen == CancelButtonId) {
    return false;
  }
  // No box could be shown (no display, or the user closed it, or a close
  // signal came): answer the default, and keep the text on the terminal.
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
