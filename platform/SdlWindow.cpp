#include "platform/SdlWindow.h"

#include "platform/LostDisplay.h"
#include "platform/NullWindow.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformSignals.h"
#include "platform/ScanCodeTable.h"
#include "platform/VirtualKeys.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{

SDL_Window* g_mainWindow = nullptr;

// Reading the window system's queue costs a round of system calls on the X
// connection (and the device checks), and the game asks for messages twice a
// step, a few microseconds apart. Within this time SDL's own queue is read
// without it: a message arrives at most this much later, far below a frame.
constexpr std::int64_t kPumpIntervalNanoseconds = 2000000;

// Starts SDL's video. Without a display, a player or a test gets SDL's dummy
// driver instead of no game at all.
bool StartVideo()
{
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    EndGameOnLostDisplay();
    return true;
  }
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
    std::fprintf(stderr, "The display could not be opened (%s).\n", SDL_GetError());
    return false;
  }
  std::fprintf(stderr, "No display (%s); running without a visible window.\n", SDL_GetError());
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

int MapButton(Uint8 sdlButton)
{
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    return 0;
  case SDL_BUTTON_RIGHT:
    return 1;
  case SDL_BUTTON_MIDDLE:
    return 2;
  default:
    return -1;
  }
}

// Characters that a key produces by itself, where SDL sends no text:
// Ctrl+letter gives 1 to 26, and the editing keys their control characters.
unsigned ControlCharacterFor(const SDL_Keysym& key)
{
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  if (ctrl && !alt && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    return static_cast<unsigned>(key.scancode - SDL_SCANCODE_A + 1);
  }
  switch (key.scancode) {
  case SDL_SCANCODE_BACKSPACE:
    return 8;
  case SDL_SCANCODE_TAB:
    return ctrl ? 0 : 9;
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER:
    return ctrl ? 10 : 13;
  case SDL_SCANCODE_ESCAPE:
    return 27;
  default:
    return 0;
  }
}

// Decodes one UTF-8 sequence; returns the code point and advances the text.
unsigned DecodeUtf8(const char*& text)
{
  const auto lead = static_cast<unsigned char>(*text++);
  int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  unsigned codePoint = following == 0 ? lead : lead & (0x3Fu >> following);
  for (; following > 0 && (static_cast<unsigned char>(*text) & 0xC0) == 0x80; --following) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(*text++) & 0x3F);
  }
  return codePoint;
}

void AppendUtf8(std::string& out, unsigned char character)
{
  if (character < 0x80) {
    out += static_cast<char>(character);
    return;
  }
  out += static_cast<char>(0xC0 | (character >> 6));
  out += static_cast<char>(0x80 | (character & 0x3F));
}

} // namespace

SDL_Window* GetSdlMainWindow()
{
  return g_mainWindow;
}

CSdlWindow::~CSdlWindow()
{
  Destroy();
}

bool CSdlWindow::Create(const std::string& title)
{
  if (!StartVideo()) {
    return false;
  }
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
  if (m_window == nullptr) {
    std::fprintf(stderr, "The window could not be made (%s).\n", SDL_GetError());
    return false;
  }
  g_mainWindow = m_window;
  WatchDisplayOf(m_window);
  SDL_StartTextInput();
  // A newly shown window takes the focus; tell the game, as the window system
  // would, even where the driver sends no focus event (headless runs).
  m_focused = true;
  SWindowMessage activate;
  activate.type = EWindowMessage::Activate;
  activate.active = true;
  Queue(activate);
  return true;
}

void CSdlWindow::Destroy()
{
  if (m_window == nullptr) {
    return;
  }
  if (g_mainWindow == m_window) {
    g_mainWindow = nullptr;
  }
  StopWatchingDisplay();
  SDL_DestroyWindow(m_window);
  m_window = nullptr;
  m_pending.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool CSdlWindow::PeekMessage(SWindowMessage& message)
{
  if (TakeCloseSignal()) {
    message = SWindowMessage{};
    message.type = EWindowMessage::Close;
    return true;
  }
  SDL_Event event;
  while (m_pending.empty() && m_window != nullptr && NextEvent(event)) {
    Translate(event);
  }
  if (m_pending.empty()) {
    return false;
  }
  message = m_pending.front();
  m_pending.pop_front();
  return true;
}

bool CSdlWindow::NextEvent(SDL_Event& event)
{
  // The real clock: a stepped clock stands still between steps.
  const std::int64_t now = PlatformRealCounter();
  if (now >= m_nextPumpAt) {
    SDL_PumpEvents();
    m_nextPumpAt = now + kPumpIntervalNanoseconds;
  }
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void CSdlWindow::PostCloseMessage()
{
  SWindowMessage close;
  close.type = EWindowMessage::Close;
  Queue(close);
}

bool CSdlWindow::IsIconic() const
{
  return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void CSdlWindow::SetCursorVisible(bool visible)
{
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void CSdlWindow::WarpPointer(int x, int y)
{
  if (m_window == nullptr) {
    return;
  }
  // The display draws the back buffer at a logical size that the renderer
  // scales to the window; pointer events come back in buffer pixels, so the
  // warp goes the other way.
  int windowX = x;
  int windowY = y;
  if (SDL_Renderer* renderer = SDL_GetRenderer(m_window)) {
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), &windowX, &windowY);
  }
  SDL_WarpMouseInWindow(m_window, windowX, windowY);
}

void CSdlWindow::SetWindowedClientSize(int width, int height)
{
  if (m_window == nullptr) {
    return;
  }
  SDL_SetWindowFullscreen(m_window, 0);
  SDL_SetWindowBordered(m_window, SDL_TRUE);
  SDL_SetWindowSize(m_window, width, height);
}

void CSdlWindow::Translate(const SDL_Event& event)
{
  SWindowMessage message;
  switch (event.type) {
  case SDL_QUIT:
    message.type = EWindowMessage::Close;
    Queue(message);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    TranslateKey(event);
    break;
  case SDL_TEXTINPUT:
    TranslateText(event.text.text);
    break;
  case SDL_MOUSEMOTION:
    message.type = EWindowMessage::MouseMove;
    message.x = event.motion.x;
    message.y = event.motion.y;
    Queue(message);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    if (event.type == SDL_MOUSEBUTTONDOWN && !m_focused && m_window != nullptr) {
      // A click into the window gives it the focus, as window managers do;
      // without one (a bare X server) nothing else would ever give it back.
      SDL_RaiseWindow(m_window);
      SDL_SetWindowInputFocus(m_window);
    }
    message.button = MapButton(event.button.button);
    if (message.button < 0) {
      break;
    }
    message.x = event.button.x;
    message.y = event.button.y;
    if (event.type == SDL_MOUSEBUTTONUP) {
      message.type = EWindowMessage::ButtonUp;
    } else {
      message.type = event.button.clicks == 2 ? EWindowMessage::ButtonDoubleClick : EWindowMessage::ButtonDown;
    }
    Queue(message);
    break;
  case SDL_MOUSEWHEEL: {
    int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    if (notches != 0) {
      message.type = EWindowMessage::Wheel;
      message.wheelDelta = notches * 120;
      Queue(message);
    }
    break;
  }
  case SDL_WINDOWEVENT:
    // Only the game's window: another one of the process (a box's, say)
    // taking the focus must not read as the game's gaining it.
    if (m_window != nullptr && event.window.windowID == SDL_GetWindowID(m_window)) {
      TranslateWindowEvent(event);
    }
    break;
  default:
    break;
  }
}

void CSdlWindow::TranslateKey(const SDL_Event& event)
{
  const SDL_Keysym& key = event.key.keysym;
  const SKeyCodes codes = MapSdlScancode(key.scancode);
  const bool down = event.type == SDL_KEYDOWN;
  // Keys pressed with Alt held, and F10, are the "system" keys of a window.
  const bool system =
      (key.mod & KMOD_ALT) != 0 || codes.virtualKey == VirtualKey::F10 || codes.virtualKey == VirtualKey::Menu;
  SWindowMessage message;
  if (down) {
    message.type = system ? EWindowMessage::SysKeyDown : EWindowMessage::KeyDown;
  } else {
    message.type = system ? EWindowMessage::SysKeyUp : EWindowMessage::KeyUp;
  }
  message.keyCode = codes.keyCode;
  message.virtualKey = codes.virtualKey;
  Queue(message);

  if (down && codes.virtualKey == VirtualKey::Apps) {
    SWindowMessage menu;
    menu.type = EWindowMessage::ContextMenu;
    Queue(menu);
  }
  const unsigned character = down ? ControlCharacterFor(key) : 0;
  if (character != 0) {
    SWindowMessage typed;
    typed.type = EWindowMessage::Char;
    typed.character = character;
    Queue(typed);
  }
}

bool CSdlWindow::SetClipboardText(const std::string& text)
{
  std::string utf8;
  for (const char character : text) {
    AppendUtf8(utf8, static_cast<unsigned char>(character));
  }
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool CSdlWindow::GetClipboardText(std::string& text)
{
  text.clear();
  if (SDL_HasClipboardText() != SDL_TRUE) {
    return false;
  }
  char* held = SDL_GetClipboardText();
  if (held == nullptr) {
    return false;
  }
  // Letters outside Latin-1 have no 8-bit character: they read as '?'.
  for (const char* utf8 = held; *utf8 != '\0';) {
    const unsigned codePoint = DecodeUtf8(utf8);
    text += codePoint < 256 ? static_cast<char>(codePoint) : '?';
  }
  SDL_free(held);
  return !text.empty();
}

void CSdlWindow::TranslateText(const char* utf8)
{
  while (*utf8 != '\0') {
    const unsigned codePoint = DecodeUtf8(utf8);
    // The game's characters are 8-bit; letters outside Latin-1 cannot be typed.
    if (codePoint >= 32 && codePoint < 256 && codePoint != 127) {
      SWindowMessage typed;
      typed.type = EWindowMessage::Char;
      typed.character = codePoint;
      Queue(typed);
    }
  }
}

void CSdlWindow::TranslateWindowEvent(const SDL_Event& event)
{
  SWindowMessage message;
  switch (event.window.event) {
  case SDL_WINDOWEVENT_FOCUS_GAINED:
  case SDL_WINDOWEVENT_FOCUS_LOST:
    m_focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    message.type = EWindowMessage::Activate;
    message.active = m_focused;
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_MAXIMIZED:
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    message.type = EWindowMessage::Size;
    break;
  case SDL_WINDOWEVENT_MOVED:
    message.type = EWindowMessage::Move;
    break;
  case SDL_WINDOWEVENT_EXPOSED:
    message.type = EWindowMessage::Paint;
    break;
  case SDL_WINDOWEVENT_CLOSE:
    message.type = EWindowMessage::Close;
    break;
  default:
    return;
  }
  Queue(message);
}

std::unique_ptr<CPlatformWindow> CreatePlatformWindow(const std::string& backEnd)
{
  if (backEnd == "sdl") {
    return std::make_unique<CSdlWindow>();
  }
  if (backEnd == "null") {
    return std::make_unique<CNullWindow>();
  }
  return nullptr;
}
