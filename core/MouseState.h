#pragma once
// The global mouse state as the message pump leaves it: position in client
// pixels, held and double-clicked buttons (bit 0 left, 1 right, 2 middle) and
// the wheel (+1.0 per notch away from the user).

class CSequence;

class CMouseState
{
public:
  enum : unsigned { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

  int x = 0;
  int y = 0;
  unsigned buttons = 0;
  unsigned doubleClicks = 0;
  // Buttons that went down since the toolkit last took them: a press and its
  // release between two of its reads (a tap on a touchpad) leave no held bit
  // behind, only this one.
  unsigned pressed = 0;
  float wheel = 0.0f;

  unsigned GetButtons() const { return buttons; }
  void GetPosition(int& outX, int& outY) const
  {
    outX = x;
    outY = y;
  }
  // Stores the position the toolkit moves the pointer to (a cancelled drag,
  // a window opened at the pointer) and moves the system pointer there.
  void SetPosition(int newX, int newY);
  // Whether one of the given buttons was double-clicked; when so, clears the
  // given buttons' double-click and held bits, so that the second press is
  // not also seen as a press.
  bool TakeDoubleClick(unsigned buttonBits);
  // The buttons pressed since the last call; clears them.
  unsigned TakePressedButtons();
  // The whole wheel steps waiting, truncated toward zero; the signed fraction stays.
  int TakeWheelSteps();

  // The system-cursor rule: the system arrow shows while it is forced, and
  // while the cursor is to be shown but the game has no sequence to draw (as
  // before the cursors are loaded); otherwise there is no system cursor (the
  // game draws its own when shown, or nothing).
  void ApplyCursorVisibility();
  bool IsSystemArrowWanted() const { return m_systemCursorForced || (m_shown && m_cursor == nullptr); }
  // While the application is inactive the system arrow shows, whatever the
  // game wants. These only set the flag: the rule applies at the next pointer
  // move over the window (see WindowProc), as the system asks then.
  void ForceSystemCursor() { m_systemCursorForced = true; }
  void ReleaseSystemCursor() { m_systemCursorForced = false; }
  bool IsSystemCursorForced() const { return m_systemCursorForced; }
  // The shown flag: whether there is to be a cursor at all. Each answers the
  // previous flag and applies the rule (SetCursorShown only on a change).
  bool ShowCursor();
  bool HideCursor();
  bool SetCursorShown(bool shown);
  bool IsCursorShown() const { return m_shown; }
  // The sequence drawn as the game's cursor; not owned, null for none.
  // Answers the previous one. SetMouseCursor (graphics/MouseCursor.h) also
  // keeps the animation time inside the new sequence.
  CSequence* SetCursor(CSequence* cursor);
  CSequence* GetCursor() const { return m_cursor; }
  // The cursor's animation time in frames of its sequence; it runs on the
  // game's steps (see graphics/MouseCursor.h), so that it stops with the
  // game's time rather than the wall clock.
  void SetCursorTime(float frames) { m_cursorTime = frames; }
  float GetCursorTime() const { return m_cursorTime; }

private:
  CSequence* m_cursor = nullptr;
  float m_cursorTime = 0.0f;
  bool m_shown = false;
  bool m_systemCursorForced = false;
};

CMouseState& GetMouseState();

// The system pointer over the game window: moved to a client point (back-buffer
// pixels), the system's arrow shown, or no system cursor. Without a game
// window (tests) they do nothing.
void SetSystemCursorPos(int x, int y);
void ShowSystemArrow();
void ClearSystemCursor();
