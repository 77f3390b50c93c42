// The game's window on a real X server of its own (Xvfb, without a window
// manager). The picture: the server's own capture tool (xwd, its image turned
// into PPM by ImageMagick) takes what the window holds, and that must be the
// whole frame the display was given, scaled to fit with its aspect kept. The
// focus: another window taking it deactivates the game, and a click into the
// game's window activates it again.

#include "platform/PixelExpansion.h"
#include "platform/PlatformDisplay.h"
#include "platform/SdlWindow.h"
#include "support/ScopedEnvironmentVariable.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL_syswm.h>
#undef None
#undef Bool

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// On an X server SDL loads the X libraries and D-Bus (for input methods),
// which keep a few blocks of their own until the process ends: not ours to
// give back. They are kept loaded (SDL would unload them when it stops), and
// allocations are traced through frames without frame pointers, so that the
// leak check still knows whose blocks they are.
constexpr const char* kXLibraries[] = {"libdbus-1.so.3",  "libX11.so.6",      "libXext.so.6", "libXcursor.so.1",
                                       "libXi.so.6",      "libXrandr.so.2",   "libXss.so.1",  "libXfixes.so.3",
                                       "libXrender.so.1", "libxkbcommon.so.0"};

extern "C" const char* __asan_default_options()
{
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libXext.so\nleak:libXcursor.so\nleak:libXi.so\nleak:libXrandr.so\n"
         "leak:libXss.so\nleak:libXfixes.so\nleak:libXrender.so\nleak:libxkbcommon.so\n";
}

bool KeepXLibrariesLoaded()
{
  for (const char* library : kXLibraries) {
    dlopen(library, RTLD_NOW | RTLD_NODELETE);
  }
  return true;
}
const bool kXLibrariesKeptLoaded = KeepXLibrariesLoaded();

namespace
{

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kBlock = 80; // the frame is 8 x 6 blocks of one colour each

// An X server on a display number it picks itself, so that test programs
// running side by side never meet.
class CXServer
{
public:
  ~CXServer() { Stop(); }

  bool Start(int width, int height)
  {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string displayFd = std::to_string(pipeEnds[1]);
    m_pid = fork();
    if (m_pid == 0) {
      close(pipeEnds[0]);
      std::freopen("/dev/null", "w", stderr);
      // Without -noreset the server starts over when its last client
      // leaves and refuses connections meanwhile; the video driver opens,
      // closes and opens the display again as it starts.
      execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (m_pid > 0 && poll(&ready, 1, 30000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
      Stop();
      return false;
    }
    m_display = ":" + number;
    return true;
  }

  void Stop()
  {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }

  const std::string& GetDisplay() const { return m_display; }

private:
  pid_t m_pid = -1;
  std::string m_display;
};

struct SCapture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  std::uint32_t At(int x, int y) const
  {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
};

// One number of a PPM header; comments ("#" to the line's end) may come
// between the numbers.
bool ReadPpmNumber(FILE* file, int& number)
{
  int c = std::fgetc(file);
  while (c == '#' || std::isspace(c)) {
    if (c == '#') {
      while (c != '\n' && c != EOF) {
        c = std::fgetc(file);
      }
    }
    c = std::fgetc(file);
  }
  if (!std::isdigit(c)) {
    return false;
  }
  number = 0;
  while (std::isdigit(c) && number < 100000) {
    number = number * 10 + (c - '0');
    c = std::fgetc(file);
  }
  return std::isspace(c); // the one blank before the pixels, after the last number
}

bool ReadPpmHeader(FILE* file, int& width, int& height, int& maximum)
{
  return std::fgetc(file) == 'P' && std::fgetc(file) == '6' && ReadPpmNumber(file, width) &&
         ReadPpmNumber(file, height) && ReadPpmNumber(file, maximum);
}

// What the X server shows of the window, through its own capture tool.
bool CaptureWindow(const std::string& display, unsigned long window, SCapture& capture)
{
  char command[256];
  std::snprintf(command, sizeof command,
                "xwd -display %s -id 0x%lx -silent 2>/dev/null | convert xwd:- ppm:- 2>/dev/null", display.c_str(),
                window);
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) {
    return false;
  }
  int maximum = 0;
  const bool header = ReadPpmHeader(pipe, capture.width, capture.height, maximum) && maximum == 255 &&
                      capture.width > 0 && capture.height > 0;
  if (header) {
    capture.rgb.resize(static_cast<std::size_t>(capture.width) * capture.height * 3);
    capture.rgb.resize(std::fread(capture.rgb.data(), 1, capture.rgb.size(), pipe));
  }
  pclose(pipe);
  return header && capture.rgb.size() == static_cast<std::size_t>(capture.width) * capture.height * 3;
}

// Block colours far apart, every channel used.
std::uint16_t BlockColour(int column, int row)
{
  const int index = row * 8 + column;
  const int red = (index * 5 + 3) % 32;
  const int green = (index * 23 + 7) % 64;
  const int blue = (index * 11 + 20) % 32;
  return static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
}

std::uint32_t Shown(std::uint16_t pixel)
{
  std::uint32_t wide = 0;
  ExpandRgb565ToXrgb8888Plain(&pixel, &wide, 1);
  return wide & 0xFFFFFF;
}

void DrawBlocks(CPlatformDisplay& display)
{
  int pitch = 0;
  std::uint8_t* pixels = display.Lock(pitch);
  ASSERT_NE(pixels, nullptr);
  for (int y = 0; y < kFrameHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(pixels + static_cast<std::size_t>(y) * pitch);
    for (int x = 0; x < kFrameWidth; ++x) {
      row[x] = BlockColour(x / kBlock, y / kBlock);
    }
  }
  display.Unlock();
}

struct SFit {
  double x, y, scale;
};

// The frame scaled as large as the window allows, its aspect kept, centred.
SFit FitInto(int width, int height)
{
  const double scale = std::min(static_cast<double>(width) / kFrameWidth, static_cast<double>(height) / kFrameHeight);
  return SFit{(width - kFrameWidth * scale) / 2, (height - kFrameHeight * scale) / 2, scale};
}

// Empty when the capture shows every block at its place, in its colour, and
// black bars around; else what differs first.
std::string CompareWithFrame(const SCapture& capture)
{
  const SFit fit = FitInto(capture.width, capture.height);
  char what[160];
  for (int row = 0; row < kFrameHeight / kBlock; ++row) {
    for (int column = 0; column < kFrameWidth / kBlock; ++column) {
      const int x = static_cast<int>(fit.x + (column + 0.5) * kBlock * fit.scale);
      const int y = static_cast<int>(fit.y + (row + 0.5) * kBlock * fit.scale);
      const std::uint32_t expected = Shown(BlockColour(column, row));
      if (capture.At(x, y) != expected) {
        std::snprintf(what, sizeof what, "block %d,%d at %d,%d of %dx%d: 0x%06X, not 0x%06X", column, row, x, y,
                      capture.width, capture.height, capture.At(x, y), expected);
        return what;
      }
    }
  }
  // Bars, when there are any: the middle of each.
  const int barX = static_cast<int>(fit.x / 2);
  const int barY = static_cast<int>(fit.y / 2);
  if (fit.x >= 2 && (capture.At(barX, capture.height / 2) != 0 || capture.At(capture.width - 1 - barX, 0) != 0)) {
    return "the bars left and right are not black";
  }
  if (fit.y >= 2 && (capture.At(capture.width / 2, barY) != 0 || capture.At(0, capture.height - 1 - barY) != 0)) {
    return "the bars above and below are not black";
  }
  return "";
}

struct SPictureCase {
  const char* title;
  int screenWidth, screenHeight;
  bool fullScreen;
  int resizeWidth, resizeHeight; // 0: the window keeps the size the display gave it
  int windowWidth, windowHeight; // the window's size as the server shows it
};

class WindowPicture : public testing::TestWithParam<SPictureCase>
{
};

TEST_P(WindowPicture, ShowsTheWholeFrameScaledToFit)
{
  const SPictureCase& c = GetParam();
  (void)kXLibrariesKeptLoaded;
  CXServer server;
  if (!server.Start(c.screenWidth, c.screenHeight)) {
    GTEST_SKIP() << "no X server (scripts/setup installs xvfb)";
  }
  CScopedEnvironmentVariable driver("SDL_VIDEODRIVER", "x11");
  CScopedEnvironmentVariable display("DISPLAY", server.GetDisplay().c_str());
  // The renderer SDL draws with without OpenGL: the GL libraries keep blocks
  // the leak check would report, and their code generator deadlocks with the
  // sanitizer's slow unwinding. The window's surface must not be a GL texture
  // either. A window whose size SDL mistook shows its picture cut with either.
  CScopedEnvironmentVariable renderer("SDL_RENDER_DRIVER", "software");
  CScopedEnvironmentVariable framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel")) << SDL_GetError();
  auto* native = static_cast<SDL_Window*>(window.GetNativeHandle());
  {
    std::unique_ptr<CPlatformDisplay> screen = CreatePlatformDisplay("sdl", &window);
    ASSERT_TRUE(screen->Open(SDisplayMode{kFrameWidth, kFrameHeight, 16, 0x7E0}, c.fullScreen, 0)) << SDL_GetError();
    // Asked once the renderer exists: SDL may make the X window anew for it.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(native, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    if (c.resizeWidth > 0) {
      SDL_SetWindowSize(native, c.resizeWidth, c.resizeHeight);
    }
    DrawBlocks(*screen);
    // The server takes its time to map, move and resize the window: present
    // and look again until it shows the frame (or give up after a while).
    SCapture capture;
    std::string difference = "nothing captured";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!difference.empty() && std::chrono::steady_clock::now() < giveUp) {
      SWindowMessage message;
      while (window.PeekMessage(message)) {
      }
      int width = 0;
      int height = 0;
      screen->GetClientSize(width, height);
      ASSERT_TRUE(screen->Present(width, height));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!CaptureWindow(server.GetDisplay(), info.info.x11.window, capture)) {
        continue;
      }
      difference = capture.width == c.windowWidth && capture.height == c.windowHeight
                       ? CompareWithFrame(capture)
                       : "the window is " + std::to_string(capture.width) + "x" + std::to_string(capture.height);
    }
    EXPECT_EQ(difference, "");
    screen->Close();
  }
  window.Destroy();
  SDL_Quit(); // D-Bus too, as far as SDL can
}

INSTANTIATE_TEST_SUITE_P(XServer, WindowPicture,
                         testing::Values(SPictureCase{"Windowed", 1024, 768, false, 0, 0, 640, 480},
                                         SPictureCase{"WindowedResizedWider", 1024, 768, false, 800, 400, 800, 400},
                                         SPictureCase{"WindowedResizedTaller", 1024, 768, false, 400, 600, 400, 600},
                                         SPictureCase{"FullScreen", 1024, 768, true, 0, 0, 1024, 768},
                                         SPictureCase{"FullScreenWideScreen", 1280, 720, true, 0, 0, 1280, 720}),
                         [](const testing::TestParamInfo<SPictureCase>& info) {
                           return std::string(info.param.title);
                         });

// Pumps the window's messages until an activation arrives; its flag, or
// nothing when none came within the time.
std::optional<bool> NextActivationWithin(CSdlWindow& window, std::chrono::milliseconds within)
{
  const auto giveUp = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < giveUp) {
    SWindowMessage message;
    while (window.PeekMessage(message)) {
      if (message.type == EWindowMessage::Activate) {
        return message.active;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::optional<bool> NextActivation(CSdlWindow& window)
{
  return NextActivationWithin(window, std::chrono::seconds(20));
}

TEST(XServerFocus, AnotherWindowTakesTheFocusAndAClickBringsItBack)
{
  (void)kXLibrariesKeptLoaded;
  CXServer server;
  if (!server.Start(1024, 768)) {
    GTEST_SKIP() << "no X server (scripts/setup installs xvfb)";
  }
  CScopedEnvironmentVariable driver("SDL_VIDEODRIVER", "x11");
  CScopedEnvironmentVariable display("DISPLAY", server.GetDisplay().c_str());
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel")) << SDL_GetError();
  auto* native = static_cast<SDL_Window*>(window.GetNativeHandle());
  EXPECT_EQ(NextActivation(window), std::optional<bool>(true)) << "announced when the window is made";
  SDL_Window* other = nullptr;
  {
    // The server's own focus reaches the window; then another one takes it.
    SWindowMessage message;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp && other == nullptr) {
      SDL_SetWindowInputFocus(native); // once the window is mapped
      while (window.PeekMessage(message)) {
      }
      if ((SDL_GetWindowFlags(native) & SDL_WINDOW_INPUT_FOCUS) != 0) {
        other = SDL_CreateWindow("Other", 0, 0, 200, 100, SDL_WINDOW_SHOWN);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ASSERT_NE(other, nullptr) << "the game's window never had the focus";
  // A window is given the focus once it is mapped; ask until it is.
  std::optional<bool> lost;
  for (int i = 0; i < 50 && !lost; ++i) {
    SDL_SetWindowInputFocus(other);
    lost = NextActivationWithin(window, std::chrono::milliseconds(200));
  }
  EXPECT_EQ(lost, std::optional<bool>(false));
  EXPECT_FALSE(window.IsForeground());
  // The other program closes; without a window manager nobody gives the focus
  // back, until the player clicks into the game's window.
  SDL_DestroyWindow(other);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = SDL_GetWindowID(native);
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  click.button.clicks = 1;
  click.button.x = 100;
  click.button.y = 100;
  SDL_PushEvent(&click);
  EXPECT_EQ(NextActivation(window), std::optional<bool>(true));
  EXPECT_TRUE(window.IsForeground());
  window.Destroy();
  SDL_Quit(); // D-Bus too, as far as SDL can
}

// The window as the game holds it: in a static, destroyed by exit().
std::unique_ptr<CSdlWindow>& HeldWindow()
{
  static std::unique_ptr<CSdlWindow> window;
  return window;
}

// Pumps the held window's messages for ever, as the game's loop does.
[[noreturn]] void PumpForEver()
{
  for (;;) {
    SWindowMessage message;
    while (HeldWindow()->PeekMessage(message)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The server goes away while the game runs: the game must say so and end at
// once. Ended by exit(), the window would be destroyed over the dead
// connection, and SDL waits for that server's reply for ever; the alarm ends
// such a run, as a failure.
TEST(XServerLost, TheGameEndsAtOnceSayingWhy)
{
  (void)kXLibrariesKeptLoaded;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CXServer server;
  if (!server.Start(1024, 768)) {
    GTEST_SKIP() << "no X server (scripts/setup installs xvfb)";
  }
  CScopedEnvironmentVariable driver("SDL_VIDEODRIVER", "x11");
  CScopedEnvironmentVariable display("DISPLAY", server.GetDisplay().c_str());
  EXPECT_EXIT(
      {
        alarm(30);
        HeldWindow() = std::make_unique<CSdlWindow>();
        if (!HeldWindow()->Create("Tavrel")) {
          std::_Exit(2);
        }
        server.Stop();
        PumpForEver();
      },
      testing::ExitedWithCode(1), "The connection to the display \":[0-9]+\" was lost");
}

} // namespace
