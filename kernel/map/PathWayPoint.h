#pragma once
// CPathWayPoint: one node of a way-point map: its position and the indices of
// the segments that end at it, in the order they were joined. The segment
// list is no property: only the binary form carries it, after the
// properties, as an int32 count and that many int32 indices.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>
#include <vector>

class CWayPointMap;

class CPathWayPoint : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathWayPoint)
public:
  SIntPair GetPosition() const { return SIntPair{m_x, m_y}; }
  void SetPosition(const SIntPair& position)
  {
    m_x = position.x;
    m_y = position.y;
  }
  std::uint32_t GetFlags() const { return m_flags; }
  const std::vector<std::int32_t>& GetSegments() const { return m_segments; }
  void AddSegment(std::int32_t segment) { m_segments.push_back(segment); }

  // Joins way point a (this one) to way point b by a segment, reusing b's
  // segment between them when it has one; false when a had one already.
  bool ConnectTo(CWayPointMap& map, std::uint32_t a, std::uint32_t b);
  // Drops every segment that ends at that way point from the list.
  void RemoveSegmentsTo(const CWayPointMap& map, std::uint32_t index);

  void WriteExtraBinary(CTextObjectFile& file) override;
  // Fails on a count larger than the bytes left; the indices are checked
  // against the map's segments by the map once everything is read.
  bool ReadExtraBinary(CTextObjectFile& file) override;

private:
  // The map reads its ".way" records straight into the fields.
  friend class CWayPointMap;

  std::uint32_t m_flags = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  std::vector<std::int32_t> m_segments;
};
