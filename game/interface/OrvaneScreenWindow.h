#pragma once
// COrvaneScreenWindow: the game's root window over the whole screen. It is the
// toolkit's screen window, except that every mouse event no interface window
// takes goes on to the game as a command on the playfield, and the team bar
// and the inventory bar stay behind every other window.

#include "ui/JWindow.h"

class COrvaneScreenWindow : public CJScreenWindow
{
public:
  COrvaneScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont);

  // The second press of a double click.
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  void BringToFront(CJWindow* child) override;
  void SendToBack(CJWindow* child) override;

  // Appends the team bar, then the inventory bar, at the back of the root's
  // children, each keeping its rectangle (either may be null).
  static void MoveBarsBack(CJWindow& root, CJWindow* teamBar, CJWindow* inventoryBar);

private:
  void MoveGameBarsBack();
  bool IsOverChild(SUiPoint point) const;
};
