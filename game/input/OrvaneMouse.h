#pragma once
// The playfield's mouse on every machine, as one role of the game object:
// what no window takes becomes the local player's commands for the host,
// written into record 0's player-to-host packet (on the host its own, read
// back in the same step). COrvane owns it; the playfield root window
// (COrvaneScreenWindow) hands it the mouse events.

class COrvane;

class COrvaneMouse
{
public:
  explicit COrvaneMouse(COrvane& game) : m_game(game) {}
  COrvaneMouse(const COrvaneMouse&) = delete;
  COrvaneMouse& operator=(const COrvaneMouse&) = delete;

  // Each sends nothing unless a map is played. A move is sent when the
  // position changed; a press during a client's exit countdown only starts
  // the countdown again (and answers false, as a press always does, so the
  // window below may take it too).
  bool SendMouseMove(int x, int y);
  bool SendMouseDown(int button, int x, int y);
  bool SendMouseUp(int button, int x, int y);
  bool SendMouseDoubleClick(int button, int x, int y);
  // A client's exit countdown runs: the host's view was seen and it has
  // been silent for 10 seconds or more.
  bool IsExitCountdownRunning();

private:
  COrvane& m_game;
};
