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
  float wheel = 0.0f;

  unsigned GetButtons() const { return buttons; }
  void GetPosition(int& outX, int& outY) const
  {
    outX = x;
    outY = y;
  }
  // Stores the position the toolkit moves the pointer to (a cancelled drag,
  // a window opened at the pointer). Moving the system pointer with it comes
  // with the platform's pointer warp.
  void SetPosition(int newX, int newY)
  {
    x = newX;
    y = newY;
  }
  // Whether one of the given buttons was double-clicked; when so, clears the
  // given buttons' double-click and held bits, so that the second press is
  // not also seen as a press.
  bool TakeDoubleClick(unsigned buttonBits);
  // The whole wheel steps waiting, truncated toward zero; the signed fraction stays.
  int TakeWheelSteps();

  // Shows the system arrow while it is forced and while the game draws no
  // cursor of its own (its cursor is not shown, or it has no sequence to
  // draw, as before the cursors are loaded), else hides it: the pointer
  // never goes missing.
  void ApplyCursorVisibility();
  bool IsSystemArrowWanted() const { return m_systemCursorForced || !m_gameCursor || m_cursor == nullptr; }
  // While the application is inactive the system arrow shows, whatever the game wants.
  void ForceSystemCursor();
  void ReleaseSystemCursor();
  // Switches from the game's cursor to the system cursor; returns whether the
  // game's cursor was in use.
  bool ShowSystemCursor();
  // Switches to the game's drawn cursor (the system cursor hides).
  void ShowGameCursor();
  bool IsSystemCursorForced() const { return m_systemCursorForced; }
  // The sequence drawn as the game's cursor; not owned, null for none.
  // SetMouseCursor (graphics/MouseCursor.h) also keeps the animation time
  // inside the new sequence.
  void SetCursor(CSequence* cursor);
  CSequence* GetCursor() const { return m_cursor; }
  // The cursor's animation time in frames of its sequence; it runs on the
  // game's steps (see graphics/MouseCursor.h), so that it stops with the
  // game's time rather than the wall clock.
  void SetCursorTime(float frames) { m_cursorTime = frames; }
  float GetCursorTime() const { return m_cursorTime; }
  // Whether the game draws the cursor into its frame (else the system's shows).
  void SetGameCursorVisible(bool visible) { visible ? ShowGameCursor() : static_cast<void>(ShowSystemCursor()); }
  bool IsGameCursorVisible() const { return m_gameCursor; }

private:
  CSequence* m_cursor = nullptr;
  float m_cursorTime = 0.0f;
  bool m_gameCursor = false;
  bool m_systemCursorForced = false;
};

CMouseState& GetMouseState();
