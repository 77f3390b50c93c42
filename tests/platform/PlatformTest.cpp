/*
 * Checks the platform layer piece by piece: key codes, clock, windows, message box and display.
 * The SDL tests put made-up events into SDL's own queue and read them back through PeekMessage, so
 * they cover the way from an SDL event to a window message. A new window has messages of its own
 * waiting, its activation first, so tests that count messages empty it before they push anything.
 */
#include "platform/NullWindow.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformSignals.h"
#include "platform/ScanCodeTable.h"
#include "platform/SdlWindow.h"
#include "platform/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace
{

struct SScanCase {
  SDL_Scancode sdl;
  int keyCode;
  int virtualKey;
};

TEST(ScanCodeTable, GivesPcScanCodesWithExtendedKeysAbove256)
{
  // An extended key has 256 added to its code: right Ctrl is 29 + 256 = 285, and Home is 0x147
  // where keypad 7 is 0x47. The virtual key does not tell left from right, so both Ctrl keys give
  // Control.
  const SScanCase cases[] = {
      {SDL_SCANCODE_ESCAPE, 1, VirtualKey::Escape},
      {SDL_SCANCODE_A, 0x1E, 'A'},
      {SDL_SCANCODE_Q, 0x10, 'Q'},
      {SDL_SCANCODE_M, 0x32, 'M'},
      {SDL_SCANCODE_1, 2, '1'},
      {SDL_SCANCODE_0, 0x0B, '0'},
      {SDL_SCANCODE_LCTRL, 29, VirtualKey::Control},
      {SDL_SCANCODE_RCTRL, 285, VirtualKey::Control},
      {SDL_SCANCODE_F1, 0x3B, VirtualKey::F1},
      {SDL_SCANCODE_F12, 0x58, VirtualKey::F12},
      {SDL_SCANCODE_HOME, 0x147, VirtualKey::Home},
      {SDL_SCANCODE_KP_7, 0x47, VirtualKey::Numpad0 + 7},
      {SDL_SCANCODE_KP_ENTER, 0x11C, VirtualKey::Return},
      {SDL_SCANCODE_RETURN, 0x1C, VirtualKey::Return},
      {SDL_SCANCODE_LGUI, 0x15B, VirtualKey::LeftWindows},
      {SDL_SCANCODE_RALT, 0x138, VirtualKey::Menu},
  };
  for (const SScanCase& entry : cases) {
    const SKeyCodes codes = MapSdlScancode(entry.sdl);
    EXPECT_EQ(codes.keyCode, entry.keyCode) << SDL_GetScancodeName(entry.sdl);
    EXPECT_EQ(codes.virtualKey, entry.virtualKey) << SDL_GetScancodeName(entry.sdl);
  }
  // Scancodes outside SDL's range, on either side, give code 0, which stands for no key.
  EXPECT_EQ(MapSdlScancode(-1).keyCode, 0);
  EXPECT_EQ(MapSdlScancode(SDL_NUM_SCANCODES).keyCode, 0);
}

TEST(ScanCodeTable, NoTwoKeysShareACode)
{
  // Indexed by key code, each element holds the SDL scancode that took the code, with 0 for a code
  // still free.
  int owner[512] = {};
  for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
    const int code = MapSdlScancode(sdl).keyCode;
    if (code == 0 || sdl == SDL_SCANCODE_NONUSHASH) { // the ISO hash key sits where backslash does
      continue;
    }
    // This has to be an ASSERT: it stops the test before a code too large could index past the end
    // of owner.
    ASSERT_LT(code, 511);
    EXPECT_EQ(owner[code], 0) << "code " << code << " used by " << owner[code] << " and " << sdl;
    owner[code] = sdl;
  }
}

TEST(PlatformClock, CountsNanosecondsForward)
{
  EXPECT_EQ(PlatformCounterFrequency(), 1000000000);
  const auto first = PlatformCounter();
  PlatformSleep(2);
  // The counter runs in nanoseconds and the sleep is given in milliseconds, so 2 must add at least
  // 2000000.
  EXPECT_GE(PlatformCounter() - first, 2000000);
}

TEST(PlatformClock, SleepsAtLeastTheMicrosecondsAsked)
{
  // Zero is a valid request and must return. 350 and 1500 are no whole milliseconds, so rounding
  // down to milliseconds would show as a sleep that is too short.
  for (const std::uint32_t microseconds : {0u, 1u, 350u, 1500u}) {
    const auto first = PlatformCounter();
    PlatformSleepMicroseconds(microseconds);
    EXPECT_GE(PlatformCounter() - first, std::int64_t{microseconds} * 1000) << microseconds;
  }
}

TEST(NullWindow, DeliversQueuedMessagesInOrderAndSignalsAsClose)
{
  // The handler must be in place before the signal is raised, as the default action of SIGTERM
  // ends the process.
  InstallCloseSignals();
  CNullWindow window;
  ASSERT_TRUE(window.Create("Tavrel"));
  EXPECT_EQ(window.GetTitle(), "Tavrel");
  SWindowMessage paint;
  paint.type = EWindowMessage::Paint;
  window.Push(paint);
  std::raise(SIGTERM);
  SWindowMessage message;
  ASSERT_TRUE(window.PeekMessage(message));
  // The close comes first although the paint was queued before the signal. It comes only once:
  // after the paint the window is empty.
  EXPECT_EQ(message.type, EWindowMessage::Close);
  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::Paint);
  EXPECT_FALSE(window.PeekMessage(message));
}

TEST(SdlWindow, OpensHeadlessAndAnnouncesItsFocus)
{
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel")) << SDL_GetError();
  EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(window.GetNativeHandle())), "Tavrel");
  SWindowMessage message;
  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::Activate);
  EXPECT_TRUE(message.active);
  EXPECT_TRUE(window.IsForeground());
  window.PostCloseMessage();
  bool closed = false;
  // The close is looked for among everything that is waiting, since other window events may come
  // before it.
  while (window.PeekMessage(message)) {
    closed = closed || message.type == EWindowMessage::Close;
  }
  EXPECT_TRUE(closed);
  window.Destroy();
}

TEST(SdlWindow, TurnsKeysAndTextIntoMessages)
{
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel"));
  SWindowMessage message;
  // Takes out the messages of opening the window, so that the checks below start with the pushed
  // events.
  while (window.PeekMessage(message)) {
  }
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_C;
  // SDL sends no text event here, so the window itself must add the character. With Ctrl held, a
  // letter gives its place in the alphabet, so C gives 3, right behind its key press.
  event.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&event);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof text.text.text); // e acute, Latin-1 0xE9
  SDL_PushEvent(&text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One notch is 120 in window messages, so -2 becomes -240.
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);

  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::KeyDown);
  EXPECT_EQ(message.keyCode, 0x2E);
  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::Char);
  EXPECT_EQ(message.character, 3u); // Ctrl+C
  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::Char);
  EXPECT_EQ(message.character, 0xE9u);
  ASSERT_TRUE(window.PeekMessage(message));
  EXPECT_EQ(message.type, EWindowMessage::Wheel);
  EXPECT_EQ(message.wheelDelta, -240);
  window.Destroy();
}

// The window system's queue is read at most once in a short while; events
// that reach SDL's queue in between still come, in order, at the next ask.
TEST(SdlWindow, EventsPostedBetweenPumpsArriveInOrder)
{
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel"));
  SWindowMessage message;
  while (window.PeekMessage(message)) {
  }
  const auto pushKey = [](SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  };
  // Passes over messages of other kinds, which the window system may mix in, and gives -1 once the
  // window is empty.
  const auto nextKeyCode = [&] {
    while (window.PeekMessage(message)) {
      if (message.type == EWindowMessage::KeyDown) {
        return message.keyCode;
      }
    }
    return -1;
  };
  // The first round pushes its keys straight after the window was emptied, the second after a
  // pause of 5 ms, so events must come through both with and without a fresh read of the window
  // system's queue.
  for (const bool afterAPause : {false, true}) {
    if (afterAPause) {
      PlatformSleep(5);
    }
    pushKey(SDL_SCANCODE_A);
    pushKey(SDL_SCANCODE_Q);
    EXPECT_EQ(nextKeyCode(), 0x1E) << afterAPause;
    // M is pushed while Q still waits, so it must come after Q and not overtake it.
    pushKey(SDL_SCANCODE_M);
    EXPECT_EQ(nextKeyCode(), 0x10) << afterAPause;
    EXPECT_EQ(nextKeyCode(), 0x32) << afterAPause;
    EXPECT_EQ(nextKeyCode(), -1) << afterAPause;
  }
  window.Destroy();
}

// The game's Latin-1 text reaches SDL's clipboard as UTF-8 and comes back
// whole; a letter beyond Latin-1 put there by another program reads as '?'.
TEST(SdlWindow, TheClipboardCarriesLatin1TextThroughUtf8)
{
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel"));
  const std::string accented = "Caf\xE9 \xC0 la cr\xE8me, \xFC\xDF";
  ASSERT_TRUE(window.SetClipboardText(accented));
  char* held = SDL_GetClipboardText();
  // Each accented letter is one byte in Latin-1 and two in UTF-8: 0xE9 becomes 0xC3 0xA9.
  EXPECT_STREQ(held, "Caf\xC3\xA9 \xC3\x80 la cr\xC3\xA8me, \xC3\xBC\xC3\x9F");
  // SDL hands out an allocated copy that the caller has to free with SDL_free.
  SDL_free(held);
  std::string back;
  ASSERT_TRUE(window.GetClipboardText(back));
  EXPECT_EQ(back, accented);
  // The three bytes are a single letter, so one '?' must come back, not three.
  ASSERT_EQ(SDL_SetClipboardText("\xE2\x82\xAC 5"), 0);
  ASSERT_TRUE(window.GetClipboardText(back));
  EXPECT_EQ(back, "? 5");
  ASSERT_EQ(SDL_SetClipboardText(""), 0);
  EXPECT_FALSE(window.GetClipboardText(back)) << "an empty clipboard holds no text";
  window.Destroy();
}

TEST(PlatformMessageBox, HeadlessPrintsAndAnswersTheDefault)
{
  testing::internal::CaptureStderr();
  // The last argument is the answer taken when no one can be asked: true returns as OK, false as
  // Cancel.
  EXPECT_TRUE(
      ShowPlatformMessageBox("T", "OK is the default", EMessageBoxButtons::OkCancel, EMessageBoxIcon::Warning, true));
  EXPECT_FALSE(ShowPlatformMessageBox("T", "Cancel is the default", EMessageBoxButtons::OkCancel,
                                      EMessageBoxIcon::Warning, false));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("[T] OK is the default"), std::string::npos);
  // Nobody saw the questions: the log says what was taken for them.
  EXPECT_NE(printed.find("[T] OK is the default\n[T] answered OK (no one to ask)\n"), std::string::npos);
  EXPECT_NE(printed.find("[T] Cancel is the default\n[T] answered Cancel (no one to ask)\n"), std::string::npos);
}

} // namespace

#include "platform/PlatformDisplay.h"

namespace
{

TEST(SdlDisplay, PresentsAnRgb565FrameHeadless)
{
  CSdlWindow window;
  ASSERT_TRUE(window.Create("Tavrel"));
  std::unique_ptr<CPlatformDisplay> display = CreatePlatformDisplay("sdl", &window);
  ASSERT_NE(display, nullptr);
  const std::vector<SDisplayMode> modes = display->EnumerateModes();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.front().width, 640);
  ASSERT_TRUE(display->Open(SDisplayMode{640, 480, 16, 0x7E0}, false, 0)) << SDL_GetError();
  int pitch = 0;
  // The pointer and the pitch hold until Unlock. A row is 640 * 2 = 1280 bytes but may be padded,
  // so step from row to row by the pitch, not the width.
  std::uint8_t* pixels = display->Lock(pitch);
  ASSERT_NE(pixels, nullptr);
  EXPECT_GE(pitch, 1280);
  EXPECT_TRUE(display->FillRect(-10, -10, 5000, 5000, 0xF800)); // clipped to the buffer
  // The fill shows through the locked pointer. The low byte comes first: 0x00 | 0xF8 << 8 is
  // 0xF800.
  EXPECT_EQ(pixels[0] | pixels[1] << 8, 0xF800);
  display->Unlock();
  EXPECT_TRUE(display->Present(640, 480));
  // The display is closed before its window is destroyed; after that, Present must fail and not
  // draw.
  display->Close();
  EXPECT_FALSE(display->Present(640, 480));
  window.Destroy();
}

} // namespace
