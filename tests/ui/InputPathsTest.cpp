/*
 * Compares two routes of input into the keyboard and mouse state: messages scripted through the
 * test bed, and SDL events pushed on the queue and pumped through a real SDL window. Both play the
 * same sequence, and TakeSnapshot drains the resulting state into a value that can be compared.
 * The scripted result is also held against literal expectations, so the two routes cannot agree on
 * a wrong answer. A second test warps the pointer and checks where it lands with and without a
 * scaled display.
 */
#include "core/ApplicationShell.h"
#include "core/GameWindow.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "platform/SdlWindow.h"
#include "platform/VirtualKeys.h"

#include "kit/ui/UiTestBed.h"
#include "platform/KeyCodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// What the pump left in the keyboard and mouse state, drained for comparison.
struct SInputSnapshot {
  std::vector<unsigned> typed;
  std::vector<int> pressed;
  // The left Ctrl key, not the mouse button or the arrow.
  bool leftHeld = false;
  bool arrowHeld = false;
  int x = 0;
  int y = 0;
  unsigned buttons = 0;
  unsigned doubleClicks = 0;
  int wheelSteps = 0;

  bool operator==(const SInputSnapshot&) const = default;
};

constexpr int kDigit5 = 6;
constexpr int kLeftArrow = 331;

// Reading empties the queues: GetChar and TakeNextPressed are called until they give 0, and the
// wheel steps are taken. A second snapshot would therefore not repeat the first.
SInputSnapshot TakeSnapshot()
{
  SInputSnapshot snapshot;
  CKeyboardState& keyboard = GetKeyboardState();
  for (unsigned character = keyboard.GetChar(); character != 0; character = keyboard.GetChar()) {
    snapshot.typed.push_back(character);
  }
  snapshot.leftHeld = keyboard.IsDown(KeyCode::LeftCtrl);
  snapshot.arrowHeld = keyboard.IsDown(kLeftArrow);
  for (int key = keyboard.TakeNextPressed(); key != 0; key = keyboard.TakeNextPressed()) {
    snapshot.pressed.push_back(key);
  }
  CMouseState& mouse = GetMouseState();
  mouse.GetPosition(snapshot.x, snapshot.y);
  snapshot.buttons = mouse.GetButtons();
  snapshot.doubleClicks = mouse.doubleClicks;
  snapshot.wheelSteps = mouse.TakeWheelSteps();
  return snapshot;
}

// Ctrl+5, Left held, "a" typed, a click and a double click at (100, 50), one wheel notch.
SInputSnapshot Scripted()
{
  CUiTestBed bed;
  bed.KeyDown(KeyCode::LeftCtrl, VirtualKey::Control);
  bed.KeyDown(kDigit5, '5');
  bed.KeyUp(kDigit5, '5');
  bed.KeyUp(KeyCode::LeftCtrl, VirtualKey::Control);
  bed.KeyDown(kLeftArrow, VirtualKey::Left);
  bed.Type('a');
  bed.MoveMouse(100, 50);
  bed.ButtonDown(0, 100, 50);
  bed.ButtonUp(0, 100, 50);
  // No release follows, so the left button is still held when the snapshot is taken.
  bed.DoubleClick(0, 100, 50);
  bed.Wheel(120);
  return TakeSnapshot();
}

// The pressed or released state follows from the event type, so the two cannot disagree. SDL
// copies the event into its queue, so a local one is enough.
void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers)
{
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

// SDL carries the click count in the event: a press with clicks 2 is the double click.
void PushButton(Uint32 type, Uint8 clicks)
{
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.clicks = clicks;
  event.button.x = 100;
  event.button.y = 50;
  SDL_PushEvent(&event);
}

SInputSnapshot ThroughSdl()
{
  CUiTestBed bed;
  auto owned = std::make_unique<CSdlWindow>();
  CSdlWindow* window = owned.get();
  if (!window->Create("Tavrel")) {
    // An empty snapshot differs from the scripted one, so a window that cannot be created fails
    // the comparison.
    return {};
  }
  SetGameWindow(std::move(owned));
  // Creating the window may queue events of its own. They are pumped out first and the state is
  // cleared after, so that only the events pushed below count.
  PumpMessages();
  GetKeyboardState().Clear(true);
  GetMouseState() = CMouseState{};

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
  // Ctrl is pumped before the 5 is queued, so the 5 arrives with Ctrl already down.
  PumpMessages();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_5, KMOD_LCTRL);
  PumpMessages();
  PushKey(SDL_KEYUP, SDL_SCANCODE_5, KMOD_LCTRL);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL, 0);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 0);
  SDL_Event text{};
  // The 'a' comes as text with no key event, which is why it is among the typed characters but not
  // among the pressed keys.
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "a", sizeof text.text.text);
  SDL_PushEvent(&text);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  SDL_PushEvent(&motion);
  PushButton(SDL_MOUSEBUTTONDOWN, 1);
  PushButton(SDL_MOUSEBUTTONUP, 1);
  PushButton(SDL_MOUSEBUTTONDOWN, 2);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  PumpMessages();
  SInputSnapshot snapshot = TakeSnapshot();
  window->Destroy();
  return snapshot;
}

TEST(InputPaths, ScriptedMessagesLeaveTheStateTheSdlEventsLeave)
{
  const SInputSnapshot scripted = Scripted();
  SInputSnapshot expected;
  // The 5 is typed although Ctrl is held, and 11 is the code the Left key types.
  expected.typed = {'5', 11, 'a'};
  // Not in the order of pressing: Ctrl went down before the 5 but is listed after it.
  expected.pressed = {kDigit5, KeyCode::LeftCtrl, kLeftArrow};
  expected.arrowHeld = true;
  expected.x = 100;
  expected.y = 50;
  expected.buttons = CMouseState::LeftButton;
  expected.doubleClicks = CMouseState::LeftButton;
  expected.wheelSteps = 1;
  EXPECT_EQ(scripted, expected);
  EXPECT_EQ(ThroughSdl(), scripted);
}

// The toolkit moves the pointer in back-buffer pixels: the pointer's events
// come back at the same point, and where the window shows the buffer scaled
// the pointer goes to the scaled point.
TEST(InputPaths, APointerWarpComesBackAtTheSamePointAndFollowsTheDisplaysScale)
{
  CUiTestBed bed;
  auto owned = std::make_unique<CSdlWindow>();
  // SetGameWindow takes the ownership, so a plain pointer is kept for the later calls.
  CSdlWindow* window = owned.get();
  ASSERT_TRUE(window->Create("Tavrel")) << SDL_GetError();
  SetGameWindow(std::move(owned));
  auto* sdlWindow = static_cast<SDL_Window*>(window->GetNativeHandle());
  SDL_SetWindowSize(sdlWindow, 640, 480);
  PumpMessages();

  GetMouseState().SetPosition(100, 50);
  PumpMessages();
  EXPECT_EQ(GetMouseState().x, 100);
  EXPECT_EQ(GetMouseState().y, 50);

  SDL_Renderer* renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // A logical size of 320 by 240 in a 640 by 480 window gives a scale of 2 without borders, so
  // (30, 200) lands at (60, 400).
  SDL_RenderSetLogicalSize(renderer, 320, 240);
  GetMouseState().SetPosition(30, 200);
  int windowX = 0;
  int windowY = 0;
  // Asks SDL for the pointer in window coordinates, past the toolkit's own state, which holds
  // back-buffer pixels.
  SDL_GetMouseState(&windowX, &windowY);
  EXPECT_EQ(windowX, 60) << "the window shows the buffer twice as large";
  EXPECT_EQ(windowY, 400);
  SDL_DestroyRenderer(renderer);
  window->Destroy();
}

} // namespace
