/*
 * Turns one button's pointer events into click, double click and drag states. Clicks are measured
 * in screen pixels between press and release, drags in map pixels through the registered
 * converter. The two are judged apart, so a long press without movement is a drag while held and
 * still a click on release.
 */
#include "ui/ClickTracker.h"

#include "core/Timing.h"

#include <algorithm>
#include <cstdlib>

namespace
{
MapPointConverter g_converter = nullptr;
} // namespace

void SetMapPointConverter(MapPointConverter converter)
{
  g_converter = converter;
}

MapPointConverter GetMapPointConverter()
{
  return g_converter;
}

SUiPoint ScreenToMapPoint(SUiPoint screen, int player)
{
  return g_converter != nullptr ? g_converter(screen, player) : screen;
}

bool CClickTracker::ButtonDown(SUiPoint point, int player)
{
  m_held = true;
  m_dragging = false;
  m_pressTime = GetTickCount();
  m_pressMapPoint = ScreenToMapPoint(point, player);
  m_pressPoint = point;
  return true;
}

bool CClickTracker::ButtonUp(SUiPoint point)
{
  m_dragging = false;
  m_doubleClicked = false;
  // DoubleClick does not set the held state, so a release with no ButtonDown before it ends here.
  if (!m_held) {
    return false;
  }
  m_held = false;
  m_pressPoint = SUiPoint{m_pressPoint.x - point.x, m_pressPoint.y - point.y};
  // 64-bit: the points are whatever the pointer reported.
  const auto dx = static_cast<long long>(m_pressPoint.x);
  const auto dy = static_cast<long long>(m_pressPoint.y);
  // A press at (10, 10) released at (12, 13) gives 4 + 9 = 13, a click; 4 pixels along one axis
  // give 16, which is none.
  if (dx * dx + dy * dy < kClickDistanceSquared) {
    m_clicked = true;
    m_clickPoint = point;
    return true;
  }
  m_clicked = false;
  return false;
}

bool CClickTracker::DoubleClick(SUiPoint point)
{
  m_doubleClicked = true;
  m_clicked = false;
  m_dragging = false;
  m_clickPoint = point;
  return true;
}

bool CClickTracker::UpdateDrag(SUiPoint point, int player)
{
  if (!m_held) {
    return m_dragging;
  }
  m_mapPoint = ScreenToMapPoint(point, player);
  const bool heldLong = GetTickCount() - m_pressTime > kDragDelay;
  const bool movedFar = std::abs(static_cast<long long>(m_mapPoint.x) - m_pressMapPoint.x) > kDragDistance ||
                        std::abs(static_cast<long long>(m_mapPoint.y) - m_pressMapPoint.y) > kDragDistance;
  if (heldLong || movedFar) {
    // Stays set until the release or a new press; moving back to the start does not undo the drag.
    m_dragging = true;
  }
  return m_dragging;
}

void CClickTracker::GetDragRect(CRect& rect) const
{
  rect = CRect(std::min(m_pressMapPoint.x, m_mapPoint.x), std::min(m_pressMapPoint.y, m_mapPoint.y),
               std::max(m_pressMapPoint.x, m_mapPoint.x), std::max(m_pressMapPoint.y, m_mapPoint.y));
}

void CClickTracker::ClearClicks()
{
  m_clicked = false;
  m_doubleClicked = false;
}
