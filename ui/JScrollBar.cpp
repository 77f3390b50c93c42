/*
 * Keeps a float value within a range and maps it to a thumb on a track between two arrows.
 * LayoutParts places arrows and track, then PlaceThumb derives the thumb and m_pixelsPerUnit,
 * which Drag uses to turn pixels back into value. Presses, drags and the wheel go through MovedTo,
 * which clamps, places the thumb, notifies the parent and scrolls the attached window.
 * SyncToWindow works the other way, reading range and value from a window. The part rectangles
 * start at the bar's own corner, so input is made local before PartAt and drawing goes through
 * Drawn.
 */
#include "ui/JScrollBar.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TileBlitters.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kThickness = 15;
constexpr int kLength = 415;
constexpr int kShortestThumb = 4;
constexpr int kAllEdges = 15;
// A bit in the button masks that OnMouse and GetCaptureButtons use; MouseUp and MouseRepeat take
// an index instead, where the left button is 0.
constexpr unsigned kLeftButton = 1;
// These codes are drawn as one-character strings, so the window's font must hold its arrow shapes
// there.
constexpr char kUpGlyph = 28;
constexpr char kDownGlyph = 29;
constexpr char kRightGlyph = 30;
constexpr char kLeftGlyph = 31;

bool Contains(const CRect& rect, SUiPoint point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Interface cursors by part, vertical and horizontal.
struct SPartCursors {
  int vertical;
  int horizontal;
};
// Indexed by EPart, so the rows must keep that enum's order. The first row stands for PartNone,
// which GetCursor handles before it looks here.
constexpr SPartCursors kPartCursors[] = {{0, 0}, {9, 7}, {15, 19}, {17, 21}, {16, 20}, {18, 22}};
constexpr int kDragCursorVertical = 10;
constexpr int kDragCursorHorizontal = 8;
} // namespace

CJScrollBar::CJScrollBar(CJWindow* parent, int orientation)
    : CJWindow(parent, "~Scroll Bar"), m_orientation(orientation == kVertical ? kVertical : kHorizontal)
{
  CJWindow::SetRect(IsVertical() ? CRect(0, 0, kThickness, kLength) : CRect(0, 0, kLength, kThickness));
  LayoutParts();
}

// The track is whatever lies between the arrows, so both must be set before it is worked out.
void CJScrollBar::SetPartRects(const CRect& decrement, const CRect& increment)
{
  m_decrement = decrement;
  m_increment = increment;
  m_track = IsVertical() ? CRect(0, decrement.bottom, GetWidth(), increment.top)
                         : CRect(decrement.right, 0, increment.left, GetHeight());
}

void CJScrollBar::LayoutParts()
{
  const int width = GetWidth();
  const int height = GetHeight();
  // The arrows are squares as wide as the bar is thick. A vertical bar of 15 by 415 gets arrows at
  // 0 to 15 and 400 to 415, which leaves a track of 385.
  if (IsVertical()) {
    SetPartRects(CRect(0, 0, width, width), CRect(0, height - width, width, height));
  } else {
    SetPartRects(CRect(0, 0, height, height), CRect(width - height, 0, width, height));
  }
  PlaceThumb();
}

void CJScrollBar::PlaceThumb()
{
  const int start = IsVertical() ? m_track.top : m_track.left;
  const int length = std::max(IsVertical() ? m_track.bottom - m_track.top : m_track.right - m_track.left, 0);
  const float range = m_maximum - m_minimum;
  int thumbStart = start;
  int thumbLength = length;
  m_pixelsPerUnit = 0.0f;
  // An empty range or track fills the track; nothing is divided by it.
  if (range > 0.0f && length > 0) {
    const float fullLength = static_cast<float>(length);
    // For a range of content minus view and a track as long as the view, this gives the thumb the
    // view's share of the content. A track of 100 and a range of 300 give 100 * 100 / 400 = 25.
    // The remaining 75 pixels cover 300 units, 0.25 each, so a value 100 above the minimum puts
    // the thumb 25 pixels down the track.
    thumbLength = std::max(static_cast<int>(fullLength * fullLength / (range + fullLength)), kShortestThumb);
    m_pixelsPerUnit = (fullLength - static_cast<float>(thumbLength)) / range;
    thumbStart = start + static_cast<int>(m_pixelsPerUnit * (m_value - m_minimum));
  }
  m_thumb = IsVertical() ? CRect(m_track.left, thumbStart, m_track.right, thumbStart + thumbLength)
                         : CRect(thumbStart, m_track.top, thumbStart + thumbLength, m_track.bottom);
}

float CJScrollBar::Clamped(float value) const
{
  if (value > m_maximum) {
    value = m_maximum;
  }
  // The minimum wins an inverted range, and a value that is no number.
  if (!(value >= m_minimum)) {
    value = m_minimum;
  }
  return value;
}

void CJScrollBar::SetRange(float minimum, float maximum)
{
  m_minimum = minimum;
  m_maximum = maximum;
  // A narrower range can move the value here without a notice to the parent or a scroll of the
  // window.
  m_value = Clamped(m_value);
  PlaceThumb();
}

void CJScrollBar::ScrollWindow()
{
  if (m_scrolled == nullptr) {
    return;
  }
  // Only the window's position loses the fraction; m_value keeps it, so small drags add up. At 2
  // pixels per unit, two drags of one pixel scroll by one.
  const int position = static_cast<int>(m_value);
  IsVertical() ? m_scrolled->SetScrollY(position) : m_scrolled->SetScrollX(position);
}

void CJScrollBar::MovedTo(float value)
{
  m_value = Clamped(value);
  PlaceThumb();
  // The parent is told first: its handler sees the new value while the attached window still has
  // its old scroll position. A move stopped by the end of the range notifies too.
  NotifyParent(kNotifyValueChanged);
  ScrollWindow();
}

void CJScrollBar::SetValue(float value, bool quiet)
{
  if (value == m_value) {
    return;
  }
  m_value = Clamped(value);
  PlaceThumb();
  if (!quiet) {
    NotifyParent(kNotifyValueChanged);
    ScrollWindow();
  }
}

int CJScrollBar::PartAt(SUiPoint point) const
{
  if (Contains(m_decrement, point)) {
    return PartDecrement;
  }
  if (Contains(m_increment, point)) {
    return PartIncrement;
  }
  // The thumb lies on the track, so it has to be tested before it.
  if (Contains(m_thumb, point)) {
    return PartThumb;
  }
  if (!Contains(m_track, point)) {
    return PartNone;
  }
  const int thumbStart = IsVertical() ? m_thumb.top : m_thumb.left;
  // The thumb itself is ruled out by now, so a point beyond its start is also beyond its end. With
  // an empty range the thumb fills the track and no page part is left.
  return Along(point) > thumbStart ? PartPageIncrement : PartPageDecrement;
}

void CJScrollBar::Press(SUiPoint point)
{
  // Mouse points arrive in screen coordinates.
  const SUiPoint local{point.x - GetScreenX(), point.y - GetScreenY()};
  m_pressedPart = PartAt(local);
  switch (m_pressedPart) {
  case PartDecrement:
    MovedTo(m_value - m_lineStep);
    break;
  case PartIncrement:
    MovedTo(m_value + m_lineStep);
    break;
  case PartPageDecrement:
    MovedTo(m_value - m_pageStep);
    break;
  case PartPageIncrement:
    MovedTo(m_value + m_pageStep);
    break;
  default:
    // The thumb and points outside the parts need no repeat; the thumb follows the mouse through
    // Drag.
    return;
  }
  // The system's keyboard delay and interval.
  RequestRepeat(0, 0);
}

void CJScrollBar::Drag(SUiPoint movement, CSequence*& cursor)
{
  // Zero means the thumb has nowhere to go, and it must not become a divisor. At 0.25 pixels per
  // unit, a drag of 5 pixels moves the value by 20.
  if (m_pixelsPerUnit > 0.0f) {
    MovedTo(m_value + static_cast<float>(IsVertical() ? movement.y : movement.x) / m_pixelsPerUnit);
  }
  cursor = GetUiCursor(IsVertical() ? kDragCursorVertical : kDragCursorHorizontal);
}

bool CJScrollBar::OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor)
{
  if ((buttons & kLeftButton) == 0) {
    return true;
  }
  // A left button not yet captured means a new press; once it is captured, further calls are
  // movement and matter only to a held thumb.
  if ((GetCaptureButtons() & kLeftButton) == 0) {
    Press(point);
  } else if (m_pressedPart == PartThumb) {
    Drag(movement, cursor);
  }
  return true;
}

bool CJScrollBar::MouseUp(int button, SUiPoint point)
{
  if (button == 0) {
    m_pressedPart = PartNone;
  }
  return CJWindow::MouseUp(button, point);
}

bool CJScrollBar::MouseRepeat(int button, SUiPoint point)
{
  if (button == 0 && m_pressedPart != PartThumb) {
    // The part is looked up afresh at each repeat. Paging therefore ends when the thumb arrives
    // under the pointer: the pressed part becomes PartThumb and later repeats do nothing.
    Press(point);
  }
  return true;
}

bool CJScrollBar::MouseWheel(int steps, SUiPoint /*point*/)
{
  // Positive steps lower the value. Two steps with a line step of 1 move it by 24.
  MovedTo(m_value - static_cast<float>(steps) * m_lineStep * kWheelLines);
  return true;
}

CSequence* CJScrollBar::GetCursor(SUiPoint point) const
{
  // This point is already local to the bar, unlike the one Press receives.
  const int part = PartAt(point);
  if (part == PartNone) {
    return CJWindow::GetCursor(point);
  }
  return GetUiCursor(IsVertical() ? kPartCursors[part].vertical : kPartCursors[part].horizontal);
}

void CJScrollBar::SetRect(const CRect& rect)
{
  CJWindow::SetRect(rect);
  LayoutParts();
  if (m_scrolled != nullptr && m_scrolled == GetParent()) {
    // The parent's view may have changed along with the bar, so range and thumb are taken again.
    SyncToWindow(m_scrolled);
  }
}

void CJScrollBar::SyncToWindow(CJWindow* window)
{
  if (window == nullptr) {
    return;
  }
  if (IsVertical()) {
    const int content = window->GetContentHeight();
    const int view = window->ClientHeight();
    // Pulls the window back when it is scrolled past its content, before its position is read
    // below. Content of 300 in a view of 100 at position 250 goes back to 200.
    if (content < window->GetScrollY() + view) {
      window->SetScrollY(std::max(content - view, 0));
    }
    if (view >= content) {
      SetRange(0.0f, 0.0f);
      SetValue(0.0f, false);
      return;
    }
    SetRange(0.0f, static_cast<float>(content - view));
    // Quiet, because the value comes from the window and must not be sent back to it.
    SetValue(static_cast<float>(window->GetScrollY()), true);
    m_pageStep = static_cast<float>(view);
  } else {
    const int view = window->ClientWidth();
    // Content narrower than the view makes the maximum negative. Clamped then settles on the
    // minimum of 0 and PlaceThumb fills the track.
    SetRange(0.0f, static_cast<float>(window->GetContentWidth() - view));
    SetValue(static_cast<float>(window->GetScrollX()), true);
    m_pageStep = static_cast<float>(view);
  }
  m_lineStep = 1.0f;
}

CRect CJScrollBar::Drawn(const CRect& rect) const
{
  // The drawing origin moves with the window's scroll position, so the part rectangles need it
  // added.
  const int x = GetScrollX();
  const int y = GetScrollY();
  return CRect(rect.left + x, rect.top + y, rect.right + x, rect.bottom + y);
}

void CJScrollBar::TileFace(CFrameInterface* target, const CRect& rect)
{
  CFrame* texture = GetTexture();
  if (IsTransparent() || texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
    return;
  }
  const bool ownParent = m_scrolled != nullptr && m_scrolled == GetParent();
  // The offset picks the part of the pattern that belongs at the bar's place in its parent, so
  // that the texture runs on without a seam.
  const int dx = ownParent ? 0 : GetX();
  const int dy = ownParent ? 0 : GetY();
  const CRect source(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
  target->Blit(texture, source, rect, &WrapTileBlitter());
}

void CJScrollBar::DrawTrack(CFrameInterface* target)
{
  const CRect track = Drawn(m_track);
  TileFace(target, track);
  // Darkens the tiled face, so it must come after the tiling and before the bevel.
  target->RemapRect(track, &GetWindowResources().GetShade(CWindowResources::Shade80));
  DrawUiBevel(GetFont(), target, track, false, kAllEdges, false);
}

void CJScrollBar::DrawArrow(CFrameInterface* target, const CRect& rect, bool pressed, char glyph)
{
  const CRect face = Drawn(rect);
  TileFace(target, face);
  DrawUiBevel(GetFont(), target, face, !pressed, kAllEdges, false);
  const CFont* font = GetFont();
  if (font == nullptr) {
    return;
  }
  const char text[] = {glyph, '\0'};
  // A pressed arrow shifts its glyph by one pixel right and down, to go with the sunken bevel.
  const int offset = pressed ? 1 : 0;
  const int x = (face.left + face.right - font->GetTextWidth(text, 1)) / 2 + offset;
  const int y = (face.top + face.bottom - font->GetHeight()) / 2 + offset;
  font->DrawString(target, x, y, text);
}

void CJScrollBar::DrawDecrementArrow(CFrameInterface* target)
{
  DrawArrow(target, m_decrement, m_pressedPart == PartDecrement, IsVertical() ? kUpGlyph : kLeftGlyph);
}

void CJScrollBar::DrawIncrementArrow(CFrameInterface* target)
{
  DrawArrow(target, m_increment, m_pressedPart == PartIncrement, IsVertical() ? kDownGlyph : kRightGlyph);
}

void CJScrollBar::DrawThumb(CFrameInterface* target)
{
  const CRect thumb = Drawn(m_thumb);
  TileFace(target, thumb);
  DrawUiBevel(GetFont(), target, thumb, true, kAllEdges, false);
}

void CJScrollBar::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    DrawTrack(target);
    DrawDecrementArrow(target);
    DrawIncrementArrow(target);
    // Drawn after the track, which would otherwise cover it.
    DrawThumb(target);
  }
  CJWindow::Draw(target);
}
