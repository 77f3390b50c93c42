#include "platform/LostDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
// After SDL: Xlib's macros (None, Bool, Status) stay out of its headers.
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
// How often the watcher looks: well inside the second a player waits.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

// Only the first of the two ways that notice the loss says so; the other
// waits for the process to end.
std::atomic<bool> g_ending{false};

[[noreturn]] void EndForLostDisplay(const char* displayName)
{
  if (g_ending.exchange(true)) {
    for (;;) {
      pause();
    }
  }
  std::fprintf(stderr, "The connection to the display \"%s\" was lost; the game ends.\n", displayName);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Xlib ends the process itself when this returns, so it never does. Nothing
// that talks to the display may run after it: no exit handlers, no static
// destructors, only the line saying why the game is gone.
int OnLostConnection(Display* display)
{
  EndForLostDisplay(display != nullptr ? DisplayString(display) : "");
}

// Looks at the socket without reading from it: asking for no events, poll
// still reports a peer that hung up or an error on the socket.
bool HasServerHungUp(int socket)
{
  pollfd watched{socket, 0, 0};
  return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR)) != 0;
}

class CDisplayWatcher
{
public:
  ~CDisplayWatcher() { Stop(); }

  void Start(int socket, std::string displayName)
  {
    Stop();
    m_stopping = false;
    m_thread = std::thread([this, socket, name = std::move(displayName)] { Watch(socket, name); });
  }

  void Stop()
  {
    if (!m_thread.joinable()) {
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }

private:
  void Watch(int socket, const std::string& displayName)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, kWatchInterval, [this] { return m_stopping; })) {
      if (HasServerHungUp(socket)) {
        EndForLostDisplay(displayName.c_str());
      }
    }
  }

  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
};

CDisplayWatcher g_watcher;

bool IsX11Driver()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}
} // namespace

void EndGameOnLostDisplay()
{
  if (IsX11Driver()) {
    XSetIOErrorHandler(OnLostConnection);
  }
}

void WatchDisplayOf(SDL_Window* window)
{
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !IsX11Driver() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return;
  }
  Display* display = info.info.x11.display;
  g_watcher.Start(ConnectionNumber(display), DisplayString(display));
}

void StopWatchingDisplay()
{
  g_watcher.Stop();
}
