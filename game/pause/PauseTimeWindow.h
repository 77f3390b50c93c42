#pragma once
// CPauseTimeWindow: the in-game window that shows the mission time and
// toggles the pause when its button is clicked. Its size is its button's,
// and it sits with its right edge on the right edge of the pause indicator
// drawn at the custom rules' "Pause Pos"; the time is drawn at "TimeOffset
// Pos" in "Orvane Title Red" while the game is paused, else in "Orvane Title
// Blue". A plain toolkit window, not registered.

#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

class COrvane;

// The window's one button, "Pause Time": while the game is paused its
// default picture is not drawn, so the red time shows alone.
class CPauseTimeButton : public CJMenuButton
{
public:
  // Its pictures are those of the interface group "Pause Time Button"
  // ("Pause Time Default", " Press", and " Hover" and " Disable" when
  // drawn); without the group's default picture it has none.
  explicit CPauseTimeButton(COrvane* game);
  void Draw(CFrameInterface* target) override;
  void DetachGame() { m_game = nullptr; }

private:
  COrvane* m_game;
};

class CPauseTimeWindow : public CJWindow
{
public:
  explicit CPauseTimeWindow(COrvane& game);
  ~CPauseTimeWindow() override;
  // The window alive now (there is at most one: the game replaces it); null
  // when none is. The toolkit frees a closed window later, possibly after
  // its game: the game finds its window here and lets go of it first.
  static CPauseTimeWindow* GetCurrent();
  COrvane* GetGame() const { return m_game; }
  // The game goes first: the window shows nothing more of it.
  void DetachGame();

  void Draw(CFrameInterface* target) override;
  // The clock's font, place and whole seconds: the time as drawn changes
  // once a second, not every step.
  bool WriteDrawState(CWindowDrawState& state) override;
  void OnNotify(CJWindow* sender, int code) override;
  void RefreshLayout() override;
  CPauseTimeButton* GetButton() const { return m_button; }

private:
  COrvane* m_game;
  CPauseTimeButton* m_button = nullptr;
};
