/*
 * Holds the process-wide mouse state, whose button, double-click and wheel input is consumed by
 * the Take methods. Cursor visibility and position are passed on to the game window, and those
 * calls do nothing while there is no window.
 */
#include "core/MouseState.h"

#include "core/EngineState.h"
#include "core/GameWindow.h"
#include "platform/PlatformWindow.h"

CMouseState& GetMouseState()
{
  static CMouseState mouse;
  return mouse;
}

bool CMouseState::TakeDoubleClick(unsigned buttonBits)
{
  if ((doubleClicks & buttonBits) == 0) {
    return false;
  }
  doubleClicks &= ~buttonBits;
  // The held bits go too, so the same click is not also read as a plain button press.
  buttons &= ~buttonBits;
  return true;
}

unsigned CMouseState::TakePressedButtons()
{
  const unsigned taken = pressed;
  pressed = 0;
  return taken;
}

int CMouseState::TakeWheelSteps()
{
  // The cast drops the fraction, which stays for later: 2.75 gives 2 and leaves 0.75, -1.5 gives
  // -1 and leaves -0.5.
  const int steps = static_cast<int>(wheel);
  wheel -= static_cast<float>(steps);
  return steps;
}

void CMouseState::SetPosition(int newX, int newY)
{
  x = newX;
  y = newY;
  SetSystemCursorPos(newX, newY);
}

void CMouseState::ApplyCursorVisibility()
{
  if (IsSystemArrowWanted()) {
    ShowSystemArrow();
  } else {
    ClearSystemCursor();
  }
}

bool CMouseState::ShowCursor()
{
  const bool previous = m_shown;
  m_shown = true;
  ApplyCursorVisibility();
  return previous;
}

bool CMouseState::HideCursor()
{
  const bool previous = m_shown;
  m_shown = false;
  ApplyCursorVisibility();
  return previous;
}

bool CMouseState::SetCursorShown(bool shown)
{
  const bool previous = m_shown;
  // Unlike ShowCursor and HideCursor, this touches the system cursor only when the state changes.
  if (shown != previous) {
    m_shown = shown;
    ApplyCursorVisibility();
  }
  return previous;
}

CSequence* CMouseState::SetCursor(CSequence* cursor)
{
  CSequence* previous = m_cursor;
  m_cursor = cursor;
  return previous;
}

void SetSystemCursorPos(int x, int y)
{
  if (CPlatformWindow* window = GetGameWindow()) {
    window->WarpPointer(x, y);
  }
}

void ShowSystemArrow()
{
  if (CPlatformWindow* window = GetGameWindow()) {
    window->SetCursorVisible(true);
  }
}

void ClearSystemCursor()
{
  if (CPlatformWindow* window = GetGameWindow()) {
    window->SetCursorVisible(false);
  }
}

namespace
{
const bool kMouseReset = AddEngineStateReset([] { GetMouseState() = CMouseState{}; });
} // namespace
