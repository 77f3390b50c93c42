#pragma once
// CWayPointPath: one path request and its answer: the two end points, the
// points found between them (the ends included) and a cursor on the point
// being headed for. A move behaviour embeds one.
//
// A first version: the point list is the path's own; sharing lists through
// the layer's active-paths cache comes with the path-search work.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>
#include <vector>

class CFrameInterface;
class CLayerPart;
class CPathCollideChecker;

class CWayPointPath : public CPersistentObject
{
  DECLARE_PERSISTENT(CWayPointPath)
public:
  void CopyFrom(const CWayPointPath& other);
  // Both ends rounded to the nearest integers.
  void SetEndpointsFromFloats(const SFloatPair& start, const SFloatPair& end);
  const SIntPair& GetStart() const { return m_start; }
  const SIntPair& GetEnd() const { return m_end; }

  bool HasPath() const { return !m_points.empty(); }
  // Takes the points of an answer; the cursor goes to the first.
  void SetPoints(std::vector<SIntPair> points);
  const std::vector<SIntPair>& GetPoints() const { return m_points; }
  std::uint32_t GetCursor() const { return m_cursor; }
  // The point to head for next: from the cursor on, every point whose
  // successor the entity's shape reaches directly is skipped (the cursor
  // stays on the point answered). False without points.
  bool GetNextPoint(SFloatPair& point, CLayerPart* entity);
  // Past the current point; the list goes after the last one.
  void Advance();
  void Clear();
  // Lines between the points and a mark at each.
  void Draw(CFrameInterface* frame) const;

private:
  SIntPair m_start{0, 0};
  SIntPair m_end{0, 0};
  std::vector<SIntPair> m_points;
  std::uint32_t m_cursor = 0;
};
