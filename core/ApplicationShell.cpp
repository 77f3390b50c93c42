#include "core/ApplicationShell.h"

#include "core/ApplicationMovies.h"
#include "core/ApplicationScreen.h"
#include "core/ApplicationSound.h"
#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/PathResolver.h"
#include "core/Paths.h"
#include "core/SystemServices.h"
#include "core/Timing.h"
#include "platform/KeyCodes.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformSignals.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{

struct SShellState {
  const char* commandLine = "";
  bool active = false;
  bool minimised = false;
  bool pumpGuard = false;
};

SShellState& Shell()
{
  static SShellState shell;
  return shell;
}

constexpr std::uint32_t kInactiveSleepMilliseconds = 100;

bool IsControlHeld()
{
  const CKeyboardState& keyboard = GetKeyboardState();
  return keyboard.IsCtrlDown();
}

void ActivateApplication()
{
  if (CGameApplication* application = GetApplication()) {
    application->Activate(Shell().active && !Shell().minimised);
  }
}

// The end of the process: sounds stop, the application is deleted, exit code 0.
[[noreturn]] void Quit()
{
  CApplicationSound& sound = GetApplicationSound();
  sound.StopAll();
  sound.RestorePrimaryVolume();
  delete GetApplication();
  if (CPlatformWindow* window = GetGameWindow()) {
    window->Destroy();
  }
  std::exit(0);
}

// Gives the processor away until the game's next update is due, to the
// microsecond rounded up: the platform sleeps at least as long as asked, so
// the next tick finds its step due instead of spinning through the last
// fraction of a millisecond. Never more than a second, whatever the clock says.
// A stepped clock moves on here, by one step a pass, after the tick: never in
// a pump, as the pumps within a tick (the music's, the keyboard's) would take
// the next step's input into this one. A recording window paces the run.
void SleepUntilNextStep(const CGameApplication& application)
{
  if (IsSteppedClock()) {
    AdvanceSteppedClock();
    return;
  }
  const double seconds = application.SecondsUntilNextStep(ReadPerformanceCounter(), ReadPerformanceFrequency());
  const double microseconds = std::ceil(std::min(seconds, 1.0) * 1e6);
  if (microseconds > 0.0) {
    PlatformSleepMicroseconds(static_cast<std::uint32_t>(microseconds));
  }
}

} // namespace

bool HasGameData(const char* dataFolder)
{
  std::error_code error;
  const std::string folder = ResolveDiskPath(dataFolder);
  if (std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error) && !error) {
    return true;
  }
  const std::string name = dataFolder;
  return PathExists(ResolveDiskPath(name + ".ZIP").c_str()) || PathExists(ResolveDiskPath(name + ".DAT").c_str());
}

bool ProbeCurrentFolderIsWritable()
{
  const char* probeName = "TestDestinationReadibility.txt";
  CFileHandle probe;
  // A folder that takes the name but not the bytes is no more writable.
  if (!probe.Open(probeName, kOpenCreate | kOpenWrite | kOpenAsIs)) {
    return false;
  }
  probe.WriteText("probe");
  const bool stored = probe.Close();
  RemoveFile(probeName, kOpenAsIs);
  return stored;
}

bool IsWindowActive()
{
  return Shell().active;
}

bool IsWindowMinimised()
{
  return Shell().minimised;
}

void SetWindowState(bool active, bool minimised)
{
  Shell().active = active;
  Shell().minimised = minimised;
}

const char* GetCommandLine()
{
  return Shell().commandLine;
}

void SetCommandLine(const char* commandLine)
{
  Shell().commandLine = commandLine != nullptr ? commandLine : "";
}

void PumpMessages()
{
  SShellState& shell = Shell();
  CPlatformWindow* window = GetGameWindow();
  if (shell.pumpGuard || window == nullptr) {
    return;
  }
  shell.pumpGuard = true;
  for (;;) {
    SWindowMessage message;
    bool received = false;
    if (shell.active && !shell.minimised) {
      received = window->PeekMessage(message);
    } else {
      PlatformSleep(kInactiveSleepMilliseconds);
      received = window->PeekMessage(message);
      shell.minimised = window->IsIconic();
    }
    if (!received) {
      break;
    }
    FeedInputState(message);
    WindowProc(message);
  }
  shell.pumpGuard = false;
}

unsigned MapCharacterToKey(int virtualKey)
{
  switch (virtualKey) {
  case VirtualKey::Tab:
    return IsControlHeld() ? KeyCharacter::CtrlTab : 0;
  case VirtualKey::Prior:
    return KeyCharacter::PageUp;
  case VirtualKey::Next:
    return KeyCharacter::PageDown;
  case VirtualKey::End:
    return KeyCharacter::End;
  case VirtualKey::Home:
    return KeyCharacter::Home;
  case VirtualKey::Left:
    return KeyCharacter::Left;
  case VirtualKey::Up:
    return KeyCharacter::Up;
  case VirtualKey::Right:
    return KeyCharacter::Right;
  case VirtualKey::Down:
    return KeyCharacter::Down;
  case VirtualKey::Insert:
    return KeyCharacter::Insert;
  case VirtualKey::Delete:
    return KeyCharacter::Delete;
  case VirtualKey::F1:
    return KeyCharacter::F1;
  case VirtualKey::F4:
    return KeyCharacter::F4;
  case VirtualKey::F6:
    return KeyCharacter::F6;
  case VirtualKey::F7:
    return KeyCharacter::F7;
  case VirtualKey::F8:
    return KeyCharacter::F8;
  case VirtualKey::F9:
    return KeyCharacter::F9;
  case VirtualKey::F10:
    return KeyCharacter::F10;
  case VirtualKey::F11:
    return KeyCharacter::F11;
  case VirtualKey::F12:
    return KeyCharacter::F12;
  default:
    break;
  }
  // Ctrl+digit types the digit, so that it reaches the typed-character queue.
  if (virtualKey >= '0' && virtualKey <= '9' && IsControlHeld()) {
    return static_cast<unsigned>(virtualKey);
  }
  return 0;
}

bool IsSwallowedSystemKey(int virtualKey)
{
  switch (virtualKey) {
  case VirtualKey::Menu:
  case VirtualKey::Space:
  case VirtualKey::LeftWindows:
  case VirtualKey::RightWindows:
  case VirtualKey::Apps:
  case VirtualKey::F10:
    return true;
  default:
    return false;
  }
}

void FeedInputState(const SWindowMessage& message)
{
  CKeyboardState& keyboard = GetKeyboardState();
  CMouseState& mouse = GetMouseState();
  const unsigned buttonBit = 1u << (message.button & 3);
  switch (message.type) {
  case EWindowMessage::Wheel:
    // Divided, not multiplied by 1/120: whole notches stay whole, so the
    // remainder of one notch never swallows the next.
    mouse.wheel += static_cast<float>(message.wheelDelta) / 120.0f;
    break;
  case EWindowMessage::KeyDown:
  case EWindowMessage::SysKeyDown:
    keyboard.PutChar(MapCharacterToKey(message.virtualKey));
    keyboard.OnKeyDown(message.keyCode);
    break;
  case EWindowMessage::KeyUp:
  case EWindowMessage::SysKeyUp:
    keyboard.OnKeyUp(message.keyCode);
    break;
  case EWindowMessage::Char:
    keyboard.PutChar(message.character & 0xFF);
    break;
  case EWindowMessage::ContextMenu:
    keyboard.PutChar(KeyCharacter::ContextMenu);
    break;
  case EWindowMessage::MouseMove:
    mouse.x = message.x;
    mouse.y = message.y;
    break;
  case EWindowMessage::ButtonDown:
    mouse.buttons = mouse.GetButtons() | buttonBit;
    mouse.pressed |= buttonBit;
    break;
  case EWindowMessage::ButtonDoubleClick:
    mouse.doubleClicks |= buttonBit;
    mouse.buttons = mouse.GetButtons() | buttonBit;
    break;
  case EWindowMessage::ButtonUp:
    mouse.buttons = mouse.GetButtons() & ~buttonBit;
    break;
  default:
    break;
  }
}

void WindowProc(const SWindowMessage& message)
{
  SShellState& shell = Shell();
  switch (message.type) {
  case EWindowMessage::Close:
    Quit();
  case EWindowMessage::MouseMove:
    // The pointer over the client area is when the system asks the window
    // which cursor to show.
    GetMouseState().ApplyCursorVisibility();
    break;
  case EWindowMessage::Move:
  case EWindowMessage::Size:
    shell.minimised = GetGameWindow() != nullptr && GetGameWindow()->IsIconic();
    ActivateApplication();
    break;
  case EWindowMessage::Activate: {
    shell.active = message.active && GetGameWindow() != nullptr && GetGameWindow()->IsForeground();
    shell.minimised = GetGameWindow() != nullptr && GetGameWindow()->IsIconic();
    if (GetApplication() != nullptr) {
      ActivateApplication();
      CKeyboardState& keyboard = GetKeyboardState();
      keyboard.Clear(true);
      keyboard.ClearPressed(true);
      keyboard.ClearDown(true);
    }
    break;
  }
  case EWindowMessage::Paint:
    // A window is drawn again from the back buffer; full screen redraws itself.
    if (CGameApplication* application = GetApplication()) {
      if (CApplicationScreen* screen = application->GetScreen(); screen != nullptr && !screen->IsScreenFullScreen()) {
        screen->PresentScreen();
      }
    }
    break;
  default:
    // System keys (Alt, F10, the Windows keys) open no system menu here: the
    // window has none, so swallowing them needs nothing.
    break;
  }
}

void SizeWindowForWindowedMode()
{
  if (CPlatformWindow* window = GetGameWindow()) {
    int width = 640;
    int height = 480;
    if (CGameApplication* application = GetApplication()) {
      if (const CApplicationScreen* screen = application->GetScreen()) {
        width = screen->GetScreenWidth();
        height = screen->GetScreenHeight();
      }
    }
    window->SetWindowedClientSize(width, height);
  }
}

int ApplicationMain(const char* commandLine, const char* windowBackEnd, LoadGameDataFunction loadGameData)
{
  return ApplicationMain(commandLine, CreatePlatformWindow(windowBackEnd != nullptr ? windowBackEnd : "null"),
                         windowBackEnd, loadGameData);
}

int ApplicationMain(const char* commandLine, std::unique_ptr<CPlatformWindow> window, const char* serviceBackEnd,
                    LoadGameDataFunction loadGameData)
{
  SShellState& shell = Shell();
  shell.commandLine = commandLine != nullptr ? commandLine : "";
  InstallCloseSignals();

  if (window == nullptr || !window->Create("Tavrel")) {
    FatalError("FATAL ERROR", "Can't allocate my window");
  }
  SetGameWindow(std::move(window));
  SetDisplayBackEnd(serviceBackEnd);
  SetAudioBackEnd(serviceBackEnd);
  // A window on a real display plays movies; a headless run shows their pictures.
  const bool headless = serviceBackEnd == nullptr || std::strcmp(serviceBackEnd, "null") == 0;
  SetMovieBackEnd(headless ? "null" : "ffmpeg");

  SetCurrentFolderToModule();
  if (!ProbeCurrentFolderIsWritable()) {
    ShowMessageBox("Error", "Executable path is not writable.  If you launched the application directly from the "
                            "CD, please run the installer to install the application.");
    return kStartRefusedExitCode;
  }
  // Without its data the game would stop at the first list it reads, naming
  // an entry instead of what is wrong.
  if (!HasGameData(kGameDataFolder)) {
    ShowMessageBox("Error", "The game's data folder \"Data\" beside the program is missing or empty (and there is no "
                            "\"Data.ZIP\" or \"Data.DAT\"): reinstall the game.");
    return kStartRefusedExitCode;
  }

  loadGameData();
  if (CGameApplication* application = GetApplication()) {
    if (const CApplicationScreen* screen = application->GetScreen();
        screen != nullptr && !screen->IsScreenFullScreen()) {
      SizeWindowForWindowedMode();
    }
  }

  for (;;) {
    GetKeyboardState().BeginPass();
    PumpMessages();
    if (shell.active && !shell.minimised) {
      if (CGameApplication* application = GetApplication()) {
        application->Tick();
        SleepUntilNextStep(*application);
      }
    }
  }
}

namespace
{
void ResetShellState()
{
  SetCommandLine("");
  SetWindowState(false, false);
}

const bool kShellStateReset = AddEngineStateReset(&ResetShellState);
} // namespace
