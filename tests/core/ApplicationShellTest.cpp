/*
 * Checks how the application shell turns window messages into input state, activation and process
 * exit. Most tests push messages into a CNullWindow, call PumpMessages() and then read the global
 * keyboard, mouse and window state, or the game object they built. A pushed message shows no
 * effect until that pump runs. One test sends SDL events through a CSdlWindow instead, and the two
 * that end the process run in a child process. The last two tests call the character mapping and
 * the system-key filter directly, with no messages at all.
 */
#include "core/ApplicationShell.h"
#include "core/GameApplication.h"
#include "core/GameWindow.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "platform/NullWindow.h"
#include "platform/SdlWindow.h"
#include "platform/VirtualKeys.h"

#include "kit/core/TestApplication.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{

// The two codes serve different ends: keyCode is the index under which the keyboard state holds
// the key, while virtualKey decides which character, if any, the press types.
SWindowMessage Key(EWindowMessage type, int keyCode, int virtualKey)
{
  SWindowMessage message;
  message.type = type;
  message.keyCode = keyCode;
  message.virtualKey = virtualKey;
  return message;
}

// Fields other than the type keep their defaults; a test that needs a character, a position or a
// button sets it before the push.
SWindowMessage Message(EWindowMessage type)
{
  SWindowMessage message;
  message.type = type;
  return message;
}

// Every test pumps a null window of its own into a clean input state.
class ApplicationShell : public testing::Test
{
protected:
  // Window, window state, keyboard and mouse are global to the process, so each test has to reset
  // them or it would see what the one before left. The window starts active because an inactive
  // one makes every look for a message sleep first.
  void SetUp() override
  {
    auto owned = std::make_unique<CNullWindow>();
    m_window = owned.get();
    SetGameWindow(std::move(owned));
    SetWindowState(true, false);
    GetKeyboardState().Clear(true);
    GetMouseState() = CMouseState{};
  }
  // Borrowed: SetGameWindow() took the ownership, so the pointer is good only while this window
  // stays the game's window.
  CNullWindow* m_window = nullptr;
};

TEST_F(ApplicationShell, KeysReachTheKeyboardState)
{
  m_window->Push(Key(EWindowMessage::KeyDown, 0x1E, 'A'));
  m_window->Push(Message(EWindowMessage::Char));
  PumpMessages();
  EXPECT_TRUE(GetKeyboardState().IsDown(0x1E));
  EXPECT_EQ(GetKeyboardState().TakeNextPressed(), 0x1E);
  m_window->Push(Key(EWindowMessage::KeyUp, 0x1E, 'A'));
  PumpMessages();
  EXPECT_FALSE(GetKeyboardState().IsDown(0x1E));
}

TEST_F(ApplicationShell, NavigationKeysTypeTheirCharacter)
{
  // The 256 stays part of the key code, so the key is held at 0x47 + 256 and not at 0x47.
  m_window->Push(Key(EWindowMessage::KeyDown, 0x47 + 256, VirtualKey::Home));
  SWindowMessage typed = Message(EWindowMessage::Char);
  typed.character = 0x161; // only the low 8 bits are a character
  m_window->Push(typed);
  m_window->Push(Message(EWindowMessage::ContextMenu));
  PumpMessages();
  EXPECT_TRUE(GetKeyboardState().IsDown(0x47 + 256));
  // Characters come out in message order: 5 from the Home press, 0x61 from the typed 0x161 cut to
  // 8 bits, 18 from the context menu message, then 0 because nothing is left.
  EXPECT_EQ(GetKeyboardState().GetChar(), 5u);
  EXPECT_EQ(GetKeyboardState().GetChar(), 0x61u);
  EXPECT_EQ(GetKeyboardState().GetChar(), 18u);
  EXPECT_EQ(GetKeyboardState().GetChar(), 0u);
}

TEST_F(ApplicationShell, DigitsTypeOnlyWithControlHeld)
{
  m_window->Push(Key(EWindowMessage::KeyDown, 0x06, '5'));
  PumpMessages();
  EXPECT_EQ(GetKeyboardState().GetChar(), 0u);
  m_window->Push(Key(EWindowMessage::KeyDown, 0x1D + 256, VirtualKey::Control)); // right Ctrl
  m_window->Push(Key(EWindowMessage::KeyDown, 0x06, '5'));
  m_window->Push(Key(EWindowMessage::KeyDown, 0x0F, VirtualKey::Tab));
  PumpMessages();
  // The first character read is the digit, so neither the Control press nor the earlier 5 without
  // Control left anything in the queue.
  EXPECT_EQ(GetKeyboardState().GetChar(), static_cast<unsigned>('5'));
  EXPECT_EQ(GetKeyboardState().GetChar(), 9u);
}

TEST_F(ApplicationShell, WheelNotchesAreWholeUnits)
{
  SWindowMessage wheel = Message(EWindowMessage::Wheel);
  wheel.wheelDelta = 120;
  m_window->Push(wheel);
  PumpMessages();
  EXPECT_EQ(GetMouseState().wheel, 1.0f);
  wheel.wheelDelta = -240;
  m_window->Push(wheel);
  PumpMessages();
  // The wheel adds up across pumps until someone resets it: 120 gave 1, -240 adds -2, which leaves
  // -1.
  EXPECT_EQ(GetMouseState().wheel, -1.0f);
}

TEST_F(ApplicationShell, MouseMovesAreSignedAndButtonsAccumulate)
{
  SWindowMessage move = Message(EWindowMessage::MouseMove);
  move.x = -5;
  move.y = 470;
  m_window->Push(move);
  SWindowMessage press = Message(EWindowMessage::ButtonDown);
  press.button = 1;
  m_window->Push(press);
  // A double click counts as a press too: no ButtonDown is pushed for button 0, yet the left
  // button is held afterwards.
  SWindowMessage doubleClick = Message(EWindowMessage::ButtonDoubleClick);
  doubleClick.button = 0;
  m_window->Push(doubleClick);
  PumpMessages();
  EXPECT_EQ(GetMouseState().x, -5);
  EXPECT_EQ(GetMouseState().y, 470);
  EXPECT_EQ(GetMouseState().GetButtons(), CMouseState::LeftButton | CMouseState::RightButton);
  EXPECT_EQ(GetMouseState().doubleClicks, CMouseState::LeftButton);
  SWindowMessage release = Message(EWindowMessage::ButtonUp);
  release.button = 1;
  m_window->Push(release);
  PumpMessages();
  EXPECT_EQ(GetMouseState().GetButtons(), CMouseState::LeftButton);
}

TEST_F(ApplicationShell, PumpDoesNotReenterItself)
{
  // Static, because the hook is a lambda without captures and can reach only variables of static
  // duration. The -1 shows a hook that never ran, which the expected 0 would otherwise hide.
  static int remainingAfterNestedPump = -1;
  static CNullWindow* nestedWindow = nullptr;
  nestedWindow = m_window;
  GetKeyboardState().SetCharacterHook(
      [](void*, unsigned) {
        // The outer pass has already looked at the window by now, so only the difference tells
        // whether the nested call looked as well.
        const int before = nestedWindow->GetPeekCount();
        PumpMessages(); // from code a message runs: must return at once
        remainingAfterNestedPump = nestedWindow->GetPeekCount() - before;
        return true;
      },
      nullptr);
  SWindowMessage typed = Message(EWindowMessage::Char);
  typed.character = 'x';
  m_window->Push(typed);
  m_window->Push(Key(EWindowMessage::KeyDown, 0x1E, 'A'));
  PumpMessages();
  EXPECT_EQ(remainingAfterNestedPump, 0);
  EXPECT_TRUE(GetKeyboardState().IsDown(0x1E)) << "the outer pass goes on after the nested call";
}

TEST_F(ApplicationShell, InactiveWindowSleepsBeforeEveryLook)
{
  SetWindowState(false, false);
  m_window->Push(Message(EWindowMessage::Paint));
  const auto start = std::chrono::steady_clock::now();
  PumpMessages(); // one message, then an empty look: two sleeps
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Only a lower bound is checked, since a sleep may last longer than asked but not shorter.
  EXPECT_GE(elapsed, std::chrono::milliseconds(200));
  EXPECT_EQ(m_window->GetPeekCount(), 2);
}

TEST_F(ApplicationShell, ActivationFollowsTheForegroundWindow)
{
  CTestApplication game;
  // A key held when the window loses activation must be let go, as its release may go to another
  // window and the key would stay down.
  GetKeyboardState().OnKeyDown(0x1E);
  m_window->SetForeground(false);
  SWindowMessage activate = Message(EWindowMessage::Activate);
  activate.active = true; // activated, yet not the foreground window
  m_window->Push(activate);
  PumpMessages();
  EXPECT_FALSE(IsWindowActive());
  EXPECT_FALSE(game.IsActive());
  EXPECT_FALSE(GetKeyboardState().IsDown(0x1E));

  // The same message is pushed again; only the window's answer about the foreground has changed,
  // so that answer decides and not the message's active flag.
  m_window->SetForeground(true);
  m_window->Push(activate);
  PumpMessages();
  EXPECT_TRUE(IsWindowActive());
  EXPECT_TRUE(game.IsActive());
}

// SDL's own focus events for the game's window, as the window system sends
// them when another program takes the focus and gives it back.
TEST(ApplicationShellFocus, LosingAndRegainingTheFocusPausesAndResumesTheGame)
{
  auto owned = std::make_unique<CSdlWindow>();
  CSdlWindow* window = owned.get();
  ASSERT_TRUE(window->Create("Tavrel")) << SDL_GetError();
  SetGameWindow(std::move(owned));
  // Starts inactive, so that the active state expected below can come only from the window's own
  // focus event.
  SetWindowState(false, false);
  CTestApplication game;
  PumpMessages(); // the window announces its focus when it is made
  EXPECT_TRUE(IsWindowActive());
  EXPECT_TRUE(game.IsActive());

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // The event names its window by SDL's id, which ties it to the game's window.
  focus.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->GetNativeHandle()));
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  GetKeyboardState().OnKeyDown(0x1E);
  PumpMessages();
  EXPECT_FALSE(IsWindowActive()) << "no tick runs";
  EXPECT_FALSE(game.IsActive());
  EXPECT_FALSE(GetKeyboardState().IsDown(0x1E));

  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  PumpMessages();
  EXPECT_TRUE(IsWindowActive()) << "the ticks run again";
  EXPECT_TRUE(game.IsActive());
  // No fixture replaces this window, so it is given up here; the raw pointer must not be used
  // afterwards.
  SetGameWindow(nullptr);
}

TEST_F(ApplicationShell, MinimisingDeactivatesTheApplication)
{
  CTestApplication game;
  // The Size message carries no state of its own here; the shell has to ask the window whether it
  // is iconic.
  m_window->SetIconic(true);
  m_window->Push(Message(EWindowMessage::Size));
  PumpMessages();
  EXPECT_TRUE(IsWindowMinimised());
  EXPECT_FALSE(game.IsActive());
}

TEST_F(ApplicationShell, CloseDeletesTheApplicationAndExitsWithZero)
{
  // The exit code alone cannot tell whether the application was deleted: its
  // destructor says so on the error output.
  EXPECT_EXIT(
      {
        struct CWatchedGame : CTestApplication {
          // Written to the error output because EXPECT_EXIT matches its pattern against what the
          // child prints there.
          ~CWatchedGame() override { std::fputs("the application was deleted\n", stderr); }
        };
        new CWatchedGame;
        m_window->PostCloseMessage();
        PumpMessages();
        std::exit(4); // not reached: the close ends the process
      },
      testing::ExitedWithCode(0), "the application was deleted");
}

TEST_F(ApplicationShell, SigintBecomesTheCloseMessage)
{
  // The start refuses without game data beside the program; an empty archive
  // name is enough, since this game loads nothing.
  const std::filesystem::path data = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Data.DAT";
  // Creates the empty file beside the test program itself, whatever the current folder is. It must
  // exist before the child starts and is removed once the child has ended.
  std::fclose(std::fopen(data.c_str(), "w"));
  EXPECT_EXIT(
      {
        ApplicationMain("", "null", [] {
          new CTestApplication;
          // A signal left to its default would kill the child, which ExitedWithCode(0) does not
          // accept; a zero exit shows that it went through the close.
          std::raise(SIGINT);
        });
      },
      testing::ExitedWithCode(0), "");
  std::filesystem::remove(data);
}

TEST_F(ApplicationShell, WritabilityProbeLeavesNothingBehind)
{
  // The current folder belongs to the whole process, so it is kept here and restored at the end
  // for the tests that follow.
  char original[4096];
  ASSERT_NE(getcwd(original, sizeof original), nullptr);
  ASSERT_EQ(chdir(testing::TempDir().c_str()), 0);
  EXPECT_TRUE(ProbeCurrentFolderIsWritable());
  // The path is relative, so this look must come before the change to the next folder.
  EXPECT_NE(access("TestDestinationReadibility.txt", F_OK), 0);
  ASSERT_EQ(chdir("/proc"), 0); // no one, not even root, creates files there
  EXPECT_FALSE(ProbeCurrentFolderIsWritable());
  ASSERT_EQ(chdir(original), 0);
}

struct SCharacterCase {
  int virtualKey;
  unsigned character;
};

TEST(MapCharacterToKey, GivesTheEngineCharacters)
{
  // Held keys change the mapping, so the table below needs a keyboard with Control up. An expected
  // 0 means that the key types no character.
  GetKeyboardState().Clear(true);
  const SCharacterCase cases[] = {
      {VirtualKey::Prior, 7},
      {VirtualKey::Next, 15},
      {VirtualKey::End, 14},
      {VirtualKey::Home, 5},
      {VirtualKey::Left, 11},
      {VirtualKey::Up, 6},
      {VirtualKey::Right, 12},
      {VirtualKey::Down, 10},
      {VirtualKey::Insert, 16},
      {VirtualKey::Delete, 17},
      {VirtualKey::F1, 19},
      {VirtualKey::F4, 20},
      {VirtualKey::F6, 28},
      {VirtualKey::F7, 21},
      {VirtualKey::F8, 23},
      {VirtualKey::F9, 29},
      {VirtualKey::F10, 25},
      {VirtualKey::F11, 26},
      {VirtualKey::F12, 30},
      {VirtualKey::F2, 0},
      {VirtualKey::Tab, 0},
      {'7', 0},
      {'A', 0},
      {VirtualKey::Escape, 0},
  };
  for (const SCharacterCase& entry : cases) {
    EXPECT_EQ(MapCharacterToKey(entry.virtualKey), entry.character) << "virtual key " << entry.virtualKey;
  }
  // 29 is 0x1D, the Control code without the 256 added for the right key, so both codes count as
  // Control held. Tab and the digits, 0 in the table or without Control, now give their own codes.
  GetKeyboardState().OnKeyDown(29);
  EXPECT_EQ(MapCharacterToKey(VirtualKey::Tab), 9u);
  EXPECT_EQ(MapCharacterToKey('0'), 48u);
  EXPECT_EQ(MapCharacterToKey('9'), 57u);
  // Without this the held Control would leak into later tests that do not use the fixture.
  GetKeyboardState().Clear(true);
}

// The filter sees the virtual key alone, not whether Alt is held: F10 and Space are swallowed by
// themselves, while F4 passes.
TEST(SystemKeys, AltF10AndTheWindowsKeysAreSwallowed)
{
  for (int key : {VirtualKey::Menu, VirtualKey::F10, VirtualKey::LeftWindows, VirtualKey::RightWindows,
                  VirtualKey::Apps, VirtualKey::Space}) {
    EXPECT_TRUE(IsSwallowedSystemKey(key)) << key;
  }
  EXPECT_FALSE(IsSwallowedSystemKey(VirtualKey::F4));
  EXPECT_FALSE(IsSwallowedSystemKey('A'));
}

} // namespace
