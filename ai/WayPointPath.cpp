/*
 * Keeps the points of a found path and answers which one to head for. SetPoints loads an answer,
 * GetNextPoint steers along it and Advance moves on, until the list empties and GetNextPoint
 * answers false. The two end points are kept apart from the list: they are the declared
 * properties, and neither SetPoints nor Clear changes them.
 */
#include "ai/WayPointPath.h"

#include "ai/PathCollideChecker.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "world/LayerPart.h"

#include <cmath>
#include <utility>

namespace
{
SFloatPair ToFloat(const SIntPair& point)
{
  return SFloatPair{static_cast<float>(point.x), static_cast<float>(point.y)};
}

SIntPair Round(const SFloatPair& point)
{
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return SIntPair{static_cast<std::int32_t>(std::lround(point.x)), static_cast<std::int32_t>(std::lround(point.y))};
}
} // namespace

IMPLEMENT_PERSISTENT(CWayPointPath, 1.0f, CPersistentObject)

void CWayPointPath::DeclareProperties(CPropertyBuilder<CWayPointPath>& p)
{
  p.Point("Start", &CWayPointPath::m_start);
  p.Point("End", &CWayPointPath::m_end);
}

void CWayPointPath::CopyFrom(const CWayPointPath& other)
{
  m_start = other.m_start;
  m_end = other.m_end;
  m_points = other.m_points;
  m_cursor = other.m_cursor;
}

void CWayPointPath::SetEndpointsFromFloats(const SFloatPair& start, const SFloatPair& end)
{
  m_start = Round(start);
  m_end = Round(end);
}

void CWayPointPath::SetPoints(std::vector<SIntPair> points)
{
  m_points = std::move(points);
  m_cursor = 0;
}

bool CWayPointPath::GetNextPoint(SFloatPair& point, CLayerPart* entity)
{
  if (m_cursor >= m_points.size()) {
    return false;
  }
  // Without an entity nothing is skipped and the point at the cursor is the answer.
  if (entity != nullptr) {
    SFloatPair centre;
    entity->GetCenter(centre);
    CPathCollideChecker& checker = GetUnitCostPathChecker();
    // Stops at the first successor that is blocked: from cursor 0 of 4 points, with 1 and 2
    // reachable and 3 not, it ends on 2. The size test keeps the cursor on the last point.
    while (m_cursor + 1 < m_points.size() &&
           checker.IsSegmentPassable(entity, centre, ToFloat(m_points[m_cursor + 1]))) {
      ++m_cursor;
    }
  }
  point = ToFloat(m_points[m_cursor]);
  return true;
}

void CWayPointPath::Advance()
{
  ++m_cursor;
  // Emptying the list here makes HasPath false as soon as the last point is passed.
  if (m_cursor >= m_points.size()) {
    Clear();
  }
}

void CWayPointPath::Clear()
{
  m_points.clear();
  m_cursor = 0;
}

void CWayPointPath::Draw(CFrameInterface* frame) const
{
  if (frame == nullptr) {
    return;
  }
  const CColor colour(200, 150, 20, 255);
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    const SIntPair& point = m_points[i];
    frame->DrawLine(point.x - 2, point.y, point.x + 2, point.y, &colour);
    frame->DrawLine(point.x, point.y - 2, point.x, point.y + 2, &colour);
    // The last point gets its mark but has no successor to draw a line to.
    if (i + 1 < m_points.size()) {
      frame->DrawLine(point.x, point.y, m_points[i + 1].x, m_points[i + 1].y, &colour);
    }
  }
}
