/*
 * Gives a top-level window its face, title bar, dragging and Close button on top of the base
 * window. A press is offered to the children first and then claimed for the face; when the window
 * is movable, OnMouse accepts that press, the base records the capture, and later movements shift
 * the window. The Close button is an owned child whose click comes back through OnNotify. It is
 * placed again after each change of the window's rectangle.
 */
#include "ui/JTitledWindow.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TileBlitters.h"
#include "ui/JPushButton.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
constexpr int kTitleMarginUnits = 2;
constexpr int kSmallestSize = 10;
constexpr int kAllEdges = 15;
constexpr unsigned kLeftButton = 1;
// Pixels below the top edge: inside the title bar.
constexpr int kCloseButtonDy = 2;
} // namespace

CJTitledWindow::CJTitledWindow(CJWindow* parent, const char* title) : CJWindow(parent, title)
{
  if (GetText() != nullptr) {
    const CFont* font = GetFont();
    const int titleWidth = font != nullptr ? font->GetTextWidth(GetText(), -1) : 0;
    SetSize(std::max(GetWidth(), titleWidth + 3), std::max(GetHeight(), FontHeight()));
  }
  SetTextMargin(kTitleMarginUnits);
  // The minimum is the size at the end of construction, but not below 10; later resizing does not
  // change it.
  m_minimumWidth = std::max(GetWidth(), kSmallestSize);
  m_minimumHeight = std::max(GetHeight(), kSmallestSize);
}

int CJTitledWindow::FontHeight() const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetHeight() : 0;
}

bool CJTitledWindow::ContainsPoint(SUiPoint point) const
{
  const CRect& area = GetAbsoluteRect();
  return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

int CJTitledWindow::GetTopInset() const
{
  // With font height 10 the unit is 2 and the inset 10 + 8 + 2 = 20. Placement modes that start at
  // the parent's top-left begin below it.
  return GetText() != nullptr ? FontHeight() + 4 * GetUnit() + 2 : 0;
}

void CJTitledWindow::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    DrawFace(target);
  }
  CJWindow::Draw(target);
}

void CJTitledWindow::DrawFace(CFrameInterface* target)
{
  const int x = GetScrollX();
  const int y = GetScrollY();
  const int width = GetWidth();
  const int height = GetHeight();
  const CRect face(x, y, x + width, y + height);
  CFrame* texture = GetTexture();
  // A texture without a size has nothing to tile; the face then gets its bevel alone.
  const bool textured = !IsTransparent() && texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0;
  if (textured) {
    target->Blit(texture, CRect(0, 0, width, height), face, &WrapTileBlitter());
  }
  DrawUiBevel(GetFont(), target, face, true, kAllEdges, false);
  if (GetText() == nullptr) {
    return;
  }
  CWindowResources& resources = GetWindowResources();
  const int unit = GetUnit();
  const int barBottom = FontHeight() + 4 * unit;
  CFrame& tile = resources.GetFrame(IsActive() ? CWindowResources::TitleTile : CWindowResources::InactiveTitleTile);
  // Narrow windows are excluded because the bar keeps 3 pixels free at each side: width 200 and
  // font height 10 give a bar from 3 to 197 across and 3 to 18 down.
  if (tile.GetWidth() > 0 && tile.GetHeight() > 0 && !IsTransparent() && 3 < width - 3 && 3 < barBottom) {
    const CRect bar(3, 3, width - 3, barBottom);
    target->Blit(&tile, bar, CRect(x + 3, y + 3, x + width - 3, y + barBottom), &WrapTileBlitter());
  }
  // The middle of the window is the anchor, and justification 1 centres the title on it.
  DrawText(target, x + width / 2, y + 2 * unit + 1, 1);
  const int line = y + barBottom + 1;
  // Two rows one pixel high, dark above light; they change the pixels already there, so they must
  // follow the texture and the title tile.
  target->RemapRect(CRect(x + 1, line, x + width, line + 1), &resources.GetShade(CWindowResources::Shade80));
  target->RemapRect(CRect(x + 1, line + 1, x + width, line + 2), &resources.GetShade(CWindowResources::Shade200));
}

bool CJTitledWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  if (CJWindow::RouteMouseDown(button, point, captured)) {
    return true;
  }
  if (!ContainsPoint(point)) {
    return false;
  }
  // The second press of a double click on the face is a press.
  if (CJWindow::MouseDown(button, point)) {
    captured = true;
  }
  return true;
}

bool CJTitledWindow::MouseDown(int button, SUiPoint point)
{
  // The base goes first so that children get the press and a movable window captures it; the face
  // then swallows what is left, also when the window cannot move.
  return CJWindow::MouseDown(button, point) || ContainsPoint(point);
}

bool CJTitledWindow::OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& /*cursor*/)
{
  if ((buttons & kLeftButton) == 0) {
    return false;
  }
  // A drag has to start inside the window, but once captured it goes on when a fast pointer leaves
  // the window.
  if ((GetCaptureButtons() & kLeftButton) == 0 && !ContainsPoint(point)) {
    return false;
  }
  if (!m_movable) {
    return false;
  }
  // The press itself arrives with zero movement: the window stays put, and the true answer earns
  // the capture.
  MoveTo(GetX() + movement.x, GetY() + movement.y);
  return true;
}

void CJTitledWindow::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick && sender != nullptr && sender == m_closeButton) {
    Close();
    return;
  }
  CJWindow::OnNotify(sender, code);
}

void CJTitledWindow::OnHover(SUiPoint /*point*/)
{
  // A null text takes down the tooltip that is showing. The call is not passed to the parent.
  ShowTooltip(-1, nullptr, 0, 0);
}

void CJTitledWindow::SetRect(const CRect& rect)
{
  CJWindow::SetRect(rect);
  if (m_closeButton != nullptr) {
    // Without kPlaceNoGrow, Place could grow this window and so enter SetRect again from within
    // itself.
    m_closeButton->Place(kPlaceTopRight, nullptr, kDefaultSpacing, kCloseButtonDy, kPlaceNoGrow | kPlacePixels);
  }
}

void CJTitledWindow::AddCloseButton()
{
  if (m_closeButton != nullptr) {
    return;
  }
  const char caption[] = {kCloseGlyph, '\0'};
  // Owned through the child list: the base destructor deletes it with the window.
  m_closeButton = new CJPushButton(this, caption);
  m_closeButton->SetSize(kCloseButtonSize, kCloseButtonSize);
  m_closeButton->SetTabStop(false);
  m_closeButton->SetTooltip("Close");
  // This mode ignores the title inset, so the button lands in the bar: in a window 200 wide with
  // spacing 8 its left edge is 200 - 15 - 8 = 177 and its top 2.
  AddChild(m_closeButton, kPlaceTopRight, nullptr, kDefaultSpacing, kCloseButtonDy, kPlacePixels);
}

bool CJTitledWindow::Cut(int argument)
{
  CJWindow* first = GetFirstChild();
  // The first child's refusal is final; unlike the base, no further child is asked.
  return first != nullptr && first->Cut(argument);
}

bool CJTitledWindow::Copy(int argument)
{
  CJWindow* first = GetFirstChild();
  return first != nullptr && first->Copy(argument);
}

bool CJTitledWindow::Paste(int argument)
{
  CJWindow* first = GetFirstChild();
  return first != nullptr && first->Paste(argument);
}

bool CJTitledWindow::Clear(int argument)
{
  CJWindow* first = GetFirstChild();
  return first != nullptr && first->Clear(argument);
}
