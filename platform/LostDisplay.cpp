#include "platform/LostDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
// After SDL: Xlib's macros (None, Bool, Status) stay out of its headers.
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace
{
// How often the watcher looks: well inside the second a player waits.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

// Only the first of the ways that notice the loss says so; the others wait
// for the process to end.
std::atomic<bool> g_ending{false};

// The line that says why the game is gone, made while the game runs: every
// way that ends it writes the same line, and the fault handler may only
// write (formatting is not async-signal-safe). Plain characters only: the
// line outlives the static destructors.
class CLostDisplayLine
{
public:
  void Prepare(const char* displayName)
  {
    std::snprintf(m_displayName, sizeof(m_displayName), "%s", displayName);
    const int length = std::snprintf(m_text, sizeof(m_text),
                                     "The connection to the display \"%s\" was lost; the game ends.\n", displayName);
    m_length = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof(m_text) - 1);
  }
  bool IsFor(const char* displayName) const
  {
    return m_length > 0 && std::strncmp(m_displayName, displayName, sizeof(m_displayName)) == 0;
  }
  // Async-signal-safe.
  void Write() const { [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, m_text, m_length); }

private:
  char m_displayName[256] = {};
  char m_text[320] = {};
  std::size_t m_length = 0;
};

CLostDisplayLine g_lostLine;

// With a display name, the line is made for that display unless it was made
// for it already; without one, the watched display's line is written.
[[noreturn]] void EndForLostDisplay(const char* displayName)
{
  if (g_ending.exchange(true)) {
    for (;;) {
      pause();
    }
  }
  if (displayName != nullptr && !g_lostLine.IsFor(displayName)) {
    g_lostLine.Prepare(displayName);
  }
  g_lostLine.Write();
  _exit(EXIT_FAILURE);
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

// A display library in the middle of a call when the server dies (the GL
// driver making the renderer, say) may read the null reply of the dead
// connection before Xlib hears of the loss, and fault. A fault while the
// watched connection has hung up is that loss, and ends the game the same
// way; any other fault goes on to the handler that was there before. Only
// async-signal-safe calls here: poll, write, _exit.
std::atomic<int> g_faultWatchedSocket{-1};
struct sigaction g_earlierFaultHandlers[2];
constexpr int kFaultSignals[2] = {SIGSEGV, SIGBUS};

void OnFault(int number, siginfo_t* /*info*/, void* /*context*/)
{
  const int socket = g_faultWatchedSocket.load();
  if (socket >= 0 && HasServerHungUp(socket)) {
    if (g_ending.exchange(true)) {
      for (;;) {
        pause();
      }
    }
    g_lostLine.Write();
    _exit(EXIT_FAILURE);
  }
  // Put the earlier handler back; returning runs the faulting instruction
  // again, and its fault now goes there.
  for (int index = 0; index < 2; ++index) {
    if (kFaultSignals[index] == number) {
      sigaction(number, &g_earlierFaultHandlers[index], nullptr);
    }
  }
}

// The lost-display line must be prepared first.
void TakeFaultsOf(int socket)
{
  g_faultWatchedSocket = socket;
  struct sigaction handler {
  };
  handler.sa_sigaction = OnFault;
  handler.sa_flags = SA_SIGINFO;
  sigemptyset(&handler.sa_mask);
  for (int index = 0; index < 2; ++index) {
    sigaction(kFaultSignals[index], &handler, &g_earlierFaultHandlers[index]);
  }
}

void ReleaseFaults()
{
  if (g_faultWatchedSocket.exchange(-1) < 0) {
    return;
  }
  for (int index = 0; index < 2; ++index) {
    sigaction(kFaultSignals[index], &g_earlierFaultHandlers[index], nullptr);
  }
}

class CDisplayWatcher
{
public:
  ~CDisplayWatcher() { Stop(); }

  // The lost-display line must be prepared first.
  void Start(int socket)
  {
    Stop();
    m_stopping = false;
    m_thread = std::thread([this, socket] { Watch(socket); });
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
  void Watch(int socket)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, kWatchInterval, [this] { return m_stopping; })) {
      if (HasServerHungUp(socket)) {
        EndForLostDisplay(nullptr);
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
  // The line is read by the watcher and the fault handler: neither runs
  // while it is made.
  StopWatchingDisplay();
  g_lostLine.Prepare(DisplayString(display));
  TakeFaultsOf(ConnectionNumber(display));
  g_watcher.Start(ConnectionNumber(display));
}

void StopWatchingDisplay()
{
  ReleaseFaults();
  g_watcher.Stop();
}
