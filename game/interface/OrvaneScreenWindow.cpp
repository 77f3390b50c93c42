/*
 * Routes mouse events between the interface windows and the playfield, and keeps the two game bars
 * at the back. Each mouse method lets the toolkit's screen window try first and sends the event to
 * the game's mouse role only when that returns false; without a game the event counts as not
 * taken. Both reordering methods let the base class move the child, then put the bars back behind
 * it.
 */
#include "game/interface/OrvaneScreenWindow.h"

#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "game/Orvane.h"

COrvaneScreenWindow::COrvaneScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont)
    : CJScreenWindow(screenFrame, defaultFont)
{
}

bool COrvaneScreenWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  if (CJScreenWindow::RouteMouseDown(button, point, captured)) {
    return true;
  }
  COrvane* game = GetOrvane();
  return game != nullptr && game->GetRoles().GetMouse().SendMouseDoubleClick(button, point.x, point.y);
}

bool COrvaneScreenWindow::MouseDown(int button, SUiPoint point)
{
  if (CJScreenWindow::MouseDown(button, point)) {
    return true;
  }
  COrvane* game = GetOrvane();
  return game != nullptr && game->GetRoles().GetMouse().SendMouseDown(button, point.x, point.y);
}

bool COrvaneScreenWindow::MouseUp(int button, SUiPoint point)
{
  if (CJScreenWindow::MouseUp(button, point)) {
    return true;
  }
  COrvane* game = GetOrvane();
  return game != nullptr && game->GetRoles().GetMouse().SendMouseUp(button, point.x, point.y);
}

bool COrvaneScreenWindow::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  // Set before the base class runs, which gets the cursor by reference and so can still replace
  // it.
  cursor = GetCursor(point);
  if (CJScreenWindow::MouseMove(point, movement, cursor)) {
    return true;
  }
  COrvane* game = GetOrvane();
  if (game == nullptr) {
    return false;
  }
  // Over the bare playfield the game's cursor stays: the game sets it only
  // when it changes, so the arrow put in its place at every move would hide
  // the scroll and target cursors for good.
  if (game->GetCursor() != nullptr && !IsOverChild(point)) {
    cursor = game->GetCursor();
  }
  return game->GetRoles().GetMouse().SendMouseMove(point.x, point.y);
}

bool COrvaneScreenWindow::IsOverChild(SUiPoint point) const
{
  for (const CJWindow* child : GetChildren()) {
    // The right and bottom edges are outside: an area from 10 to 20 covers 10 to 19, so windows
    // that touch never both claim a point. Hidden children do not count.
    const CRect& area = child->GetClippedRect();
    if (child->IsVisible() && point.x >= area.left && point.x < area.right && point.y >= area.top &&
        point.y < area.bottom) {
      return true;
    }
  }
  return false;
}

void COrvaneScreenWindow::BringToFront(CJWindow* child)
{
  CJScreenWindow::BringToFront(child);
  MoveGameBarsBack();
}

void COrvaneScreenWindow::SendToBack(CJWindow* child)
{
  CJScreenWindow::SendToBack(child);
  // Needed here too, as the child just sent back would otherwise lie behind the bars.
  MoveGameBarsBack();
}

void COrvaneScreenWindow::MoveBarsBack(CJWindow& root, CJWindow* teamBar, CJWindow* inventoryBar)
{
  for (CJWindow* bar : {teamBar, inventoryBar}) {
    // A bar that hangs under another parent, or under none, is left where it is.
    if (bar != nullptr && bar->GetParent() == &root) {
      root.RemoveChild(bar);
      // Adding after removal puts the bar last among the children. From team, A, inventory, B the
      // first pass gives A, inventory, B, team and the second A, B, team, inventory, so the
      // inventory bar ends rearmost.
      root.AddChild(bar, kPlaceAsSet, nullptr, 0, 0, 0);
    }
  }
}

void COrvaneScreenWindow::MoveGameBarsBack()
{
  MoveBarsBack(*this, GetGameTeamBar(), GetGameInventoryBar());
}
