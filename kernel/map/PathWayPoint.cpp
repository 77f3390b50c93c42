/*
 * Keeps each way point's list of segment indices, in memory and in the binary form. ConnectTo
 * enters one shared segment in the lists of both ends, while RemoveSegmentsTo edits this list
 * alone, so the two sides can differ until they are joined again.
 */
#include "kernel/map/PathWayPoint.h"

#include "core/ObjectBinary.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/WayPointMap.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CPathWayPoint, 1.0f, CPersistentObject)

void CPathWayPoint::DeclareProperties(CPropertyBuilder<CPathWayPoint>& p)
{
  p.Unsigned("Flags", &CPathWayPoint::m_flags, 0, 0);
  p.Int("Position X", &CPathWayPoint::m_x, 0, 0);
  p.Int("Position Y", &CPathWayPoint::m_y, 0, 0);
}

bool CPathWayPoint::ConnectTo(CWayPointMap& map, std::uint32_t a, std::uint32_t b)
{
  const auto joins = [&](std::int32_t segment) { return map.GetSegment(segment).Connects(a, b); };
  if (std::any_of(m_segments.begin(), m_segments.end(), joins)) {
    return false;
  }
  CPathWayPoint& other = map.GetWayPoint(b);
  // The other side may still list the segment after RemoveSegmentsTo dropped it here; reusing it
  // avoids a second edge between the same points.
  const auto reused = std::find_if(other.m_segments.begin(), other.m_segments.end(), joins);
  std::int32_t segment = 0;
  if (reused != other.m_segments.end()) {
    segment = *reused;
  } else {
    auto* added = new CPathLineSegment();
    // SetEnds looks both positions up in the map, so both way points must already be in it.
    added->SetEnds(map, GetPosition(), other.GetPosition());
    segment = static_cast<std::int32_t>(map.AddSegment(added));
  }
  m_segments.push_back(segment);
  other.m_segments.push_back(segment);
  return true;
}

void CPathWayPoint::RemoveSegmentsTo(const CWayPointMap& map, std::uint32_t index)
{
  const auto leadsThere = [&](std::int32_t segment) { return map.GetSegment(segment).HasEnd(index); };
  // The segment itself stays in the map, so the indices held by other way points remain valid.
  m_segments.erase(std::remove_if(m_segments.begin(), m_segments.end(), leadsThere), m_segments.end());
}

void CPathWayPoint::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(static_cast<std::int32_t>(m_segments.size()));
  for (const std::int32_t segment : m_segments) {
    file.WriteInt32(segment);
  }
}

bool CPathWayPoint::ReadExtraBinary(CTextObjectFile& file)
{
  m_segments.clear();
  std::int32_t count = 0;
  if (!file.ReadInt32(count) || count < 0) {
    return false;
  }
  // Checked before the resize, so a damaged count cannot demand a huge allocation: 10 indices need
  // 40 bytes left. The 64-bit product cannot overflow.
  const std::int64_t left = static_cast<std::int64_t>(file.GetSize()) - file.Tell();
  if (static_cast<std::int64_t>(count) * 4 > left) {
    return false;
  }
  m_segments.resize(static_cast<std::size_t>(count));
  for (std::int32_t& segment : m_segments) {
    if (!file.ReadInt32(segment)) {
      return false;
    }
  }
  return true;
}
