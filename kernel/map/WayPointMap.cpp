/*
 * Keeps the way points, the segments and the quad tree in step: the tree's answers are used as
 * indices into the way-point array, so a point is added to both in the same order and removed from
 * the end of both. Adding a point asks the tree for neighbours and joins those in reach, and the
 * nearest-point search asks the same tree and then measures real distances. Reading fills the two
 * arrays, from raw bytes or through the object reader, checks the indices in them and only then
 * grows the tree.
 */
#include "kernel/map/WayPointMap.h"

#include "core/ClassInfo.h"
#include "core/ObjectBinary.h"
#include "core/ObjectReferenceTable.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/PathWayPoint.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

namespace
{
// Radii are capped so that their squares stay far inside 64 bits.
constexpr std::uint64_t kLargestRadius = 0x40000000;
// The fewest bytes a way-point record and a segment record take.
constexpr std::int64_t kWayPointRecordBytes = 6 * 4;
constexpr std::int64_t kSegmentRecordBytes = 8 * 4;

// The coordinates are widened before subtracting, so far-apart points cannot overflow. Each square
// fits in 64 unsigned bits but their sum may not; it then stays at the largest value instead of
// wrapping round to a small distance.
std::uint64_t SquaredDistance(const SIntPair& a, const SIntPair& b)
{
  const auto dx = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(a.x) - b.x));
  const auto dy = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(a.y) - b.y));
  const std::uint64_t x2 = dx * dx;
  const std::uint64_t y2 = dy * dy;
  return x2 > std::numeric_limits<std::uint64_t>::max() - y2 ? std::numeric_limits<std::uint64_t>::max() : x2 + y2;
}

// The square holds the whole circle plus its corners, so callers still measure each hit: for
// radius 59 a corner lies about 83 pixels away.
SQuadRect SquareAround(const SIntPair& point, std::uint64_t radius)
{
  const auto r = static_cast<std::int64_t>(std::min(radius, kLargestRadius));
  return SQuadRect{point.x - r, point.y - r, point.x + r, point.y + r};
}

std::int64_t BytesLeft(CTextObjectFile& file)
{
  return static_cast<std::int64_t>(file.GetSize()) - file.Tell();
}

} // namespace

// The 4-byte little-endian fields of records lying in memory, read in turn;
// the caller checks that a record's bytes are there before reading it.
class CWayRecordCursor
{
public:
  CWayRecordCursor(const std::uint8_t* bytes, std::int64_t count) : m_bytes(bytes), m_count(count) {}

  std::int64_t Left() const { return m_count - m_at; }
  std::int64_t Consumed() const { return m_at; }
  std::uint32_t Unsigned()
  {
    const std::uint8_t* field = m_bytes + m_at;
    m_at += 4;
    return std::uint32_t(field[0]) | (std::uint32_t(field[1]) << 8) | (std::uint32_t(field[2]) << 16) |
           (std::uint32_t(field[3]) << 24);
  }
  std::int32_t Int() { return static_cast<std::int32_t>(Unsigned()); }
  float Float() { return std::bit_cast<float>(Unsigned()); }
  // A record's tag and its class's signature, as the object reader wants them.
  bool Header(float signature)
  {
    const float tag = Float();
    // The single & evaluates both sides, so the signature is consumed even when the tag is wrong;
    // && would leave the cursor 4 bytes short.
    return (tag == kObjectBinaryTag) & (Float() == signature);
  }

private:
  const std::uint8_t* m_bytes;
  std::int64_t m_count;
  std::int64_t m_at = 0;
};

IMPLEMENT_PERSISTENT(CWayPointMap, 7.0f, CPersistentObject)

void CWayPointMap::DeclareProperties(CPropertyBuilder<CWayPointMap>& p)
{
  p.LegacyName("CPathData");
  p.Unsigned("MinDistBetweenWayPoints", &CWayPointMap::m_minDistBetweenWayPoints, 30);
  p.Unsigned("MaxDistToConnect", &CWayPointMap::m_maxDistToConnect, 59);
}

CWayPointMap::CWayPointMap() = default;

// Defined here, where the way-point and segment classes are complete, because the unique_ptr
// members need that to delete them.
CWayPointMap::~CWayPointMap() = default;

void CWayPointMap::Reset()
{
  m_wayPoints.clear();
  m_segments.clear();
  m_tree.Clear();
}

std::uint32_t CWayPointMap::AddWayPoint(const SIntPair& point)
{
  auto* wayPoint = new CPathWayPoint();
  wayPoint->SetPosition(point);
  m_wayPoints.emplace_back(wayPoint);
  const auto index = static_cast<std::uint32_t>(m_wayPoints.size() - 1);
  // The tree must receive the point before the next one is added, or its numbering would no longer
  // match the array.
  m_tree.Insert(point.x, point.y);
  ConnectWayPoint(index);
  return index;
}

void CWayPointMap::ConnectWayPoint(std::uint32_t index)
{
  CPathWayPoint& wayPoint = *m_wayPoints[index];
  const SIntPair position = wayPoint.GetPosition();
  const std::uint64_t reach = std::min<std::uint64_t>(m_maxDistToConnect, kLargestRadius);
  m_connectBuffer.clear();
  m_tree.QueryQuadTree(SquareAround(position, reach), m_connectBuffer);
  for (const std::uint32_t other : m_connectBuffer) {
    // The query also returns the new point itself, which is skipped. With a reach of 59 the limit
    // is 3481: an offset of (40, 43) gives 3449 and joins, while (42, 42) gives 3528 and does not,
    // though it lies in the square.
    if (other != index && SquaredDistance(position, m_wayPoints[other]->GetPosition()) <= reach * reach) {
      wayPoint.ConnectTo(*this, index, other);
    }
  }
}

bool CWayPointMap::RemoveWayPointAt(const SIntPair& point)
{
  m_removeBuffer.clear();
  // Neighbours are gathered by the current connect distance, so it must not have been lowered
  // since the point was joined. They need their own buffer because the search below refills
  // m_nearestBuffer.
  m_tree.QueryQuadTree(SquareAround(point, m_maxDistToConnect), m_removeBuffer);
  std::uint32_t index = 0;
  if (!FindNearestWayPoint(point, 1, &index, nullptr, false) || index + 1 != m_wayPoints.size()) {
    return false;
  }
  for (const std::uint32_t other : m_removeBuffer) {
    if (other != index) {
      m_wayPoints[other]->RemoveSegmentsTo(*this, index);
    }
  }
  // The array and the tree both lose their last entry, so the next point added gets this index
  // again.
  m_wayPoints.pop_back();
  m_tree.DetachQuadTreeNode(index);
  return true;
}

std::uint32_t CWayPointMap::FindWayPointAt(const SIntPair& point) const
{
  return m_tree.FindExact(point.x, point.y);
}

bool CWayPointMap::FindNearestWayPoint(const SIntPair& point, std::uint32_t radius, std::uint32_t* index,
                                       CLayerPart* entity, bool reverse)
{
  if (m_tree.IsEmpty()) {
    return false;
  }
  const std::uint64_t r = std::min<std::uint64_t>(radius, kLargestRadius);
  m_nearestBuffer.clear();
  m_tree.QueryQuadTree(SquareAround(point, r), m_nearestBuffer);
  // Starts just above anything acceptable. For radius 5 it is 27, so a point at offset (5, 1),
  // squared distance 26, can pass the loop, but the test after it refuses everything over 25. A
  // nearer point would have replaced it by then.
  std::uint64_t best = r * r + 2;
  std::uint32_t found = kNotFound;
  for (const std::uint32_t candidate : m_nearestBuffer) {
    const SIntPair position = m_wayPoints[candidate]->GetPosition();
    const std::uint64_t distance = SquaredDistance(point, position);
    if (distance >= best) {
      continue;
    }
    // The sweep runs only for a candidate nearer than the best so far. A blocked one leaves best
    // unchanged, so a farther but reachable point can still win.
    if (entity != nullptr &&
        (reverse ? IsPathLineBlocked(position, point, entity) : IsPathLineBlocked(point, position, entity))) {
      continue;
    }
    best = distance;
    found = candidate;
  }
  if (best > r * r) {
    return false;
  }
  // A caller that only asks whether a point exists passes null; on failure the index is left
  // untouched.
  if (index != nullptr) {
    *index = found;
  }
  return true;
}

std::uint32_t CWayPointMap::AddSegment(CPathLineSegment* segment)
{
  m_segments.emplace_back(segment);
  return static_cast<std::uint32_t>(m_segments.size() - 1);
}

void CWayPointMap::DeleteSegmentsFrom(std::uint32_t first)
{
  // Without this test a first index past the end would make resize append null segments. Way
  // points' lists are not touched here, so the caller must already have taken the deleted indices
  // out of them.
  if (first < m_segments.size()) {
    m_segments.resize(first);
  }
}

void CWayPointMap::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(static_cast<std::int32_t>(m_wayPoints.size()));
  for (const auto& wayPoint : m_wayPoints) {
    WriteObjectBinary(wayPoint.get(), file);
  }
  file.WriteInt32(static_cast<std::int32_t>(m_segments.size()));
  for (const auto& segment : m_segments) {
    WriteObjectBinary(segment.get(), file);
  }
}

bool CWayPointMap::ReadExtraBinary(CTextObjectFile& file)
{
  Reset();
  // The index check needs both arrays, since way points are stored ahead of the segments they
  // name. On failure the half-filled arrays are dropped below.
  if (ReadRecords(file) && IsConsistent()) {
    // The tree is not stored: it is grown again in index order.
    m_tree.Reserve(GetWayPointCount());
    for (const auto& wayPoint : m_wayPoints) {
      const SIntPair position = wayPoint->GetPosition();
      m_tree.Insert(position.x, position.y);
    }
    return true;
  }
  Reset();
  return false;
}

bool CWayPointMap::ReadRecords(CTextObjectFile& file)
{
  // A file in memory without object references (a ".way" file) is read
  // field by field from its bytes: tens of thousands of records through the
  // object reader took most of a map's load. Any other goes through it.
  const std::int32_t start = file.Tell();
  const std::int64_t left = BytesLeft(file);
  const std::uint8_t* bytes = nullptr;
  if (!file.References().AreReferencesOn() && left > 0 && left <= std::numeric_limits<std::uint32_t>::max()) {
    bytes = file.ReadPointer(static_cast<std::uint32_t>(left));
  }
  if (bytes == nullptr) {
    return ReadWayPoints(file) && ReadSegments(file);
  }
  CWayRecordCursor cursor(bytes, left);
  const bool read = ReadWayPointRecords(cursor) && ReadSegmentRecords(cursor);
  // All the remaining bytes were requested, so the file is placed just past those the records
  // used, leaving what follows for the next read.
  file.Seek(static_cast<std::uint32_t>(start + cursor.Consumed()));
  return read;
}

bool CWayPointMap::ReadWayPointRecords(CWayRecordCursor& cursor)
{
  if (cursor.Left() < 4) {
    return false;
  }
  const std::int32_t count = cursor.Int();
  // The constant is 64 bits wide, so the product cannot overflow. A count of 1000 needs at least
  // 24000 bytes; a damaged count is refused before memory is reserved for it.
  if (count < 0 || count * kWayPointRecordBytes > cursor.Left()) {
    return false;
  }
  const float signature = CPathWayPoint::GetStaticClassInfo()->GetVersion();
  m_wayPoints.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    // Checked again for each record, because segment lists use bytes beyond the 24 the count test
    // allowed for: a way point with 3 segments takes 36.
    if (cursor.Left() < kWayPointRecordBytes || !cursor.Header(signature)) {
      return false;
    }
    auto& wayPoint = *m_wayPoints.emplace_back(new CPathWayPoint());
    wayPoint.m_flags = cursor.Unsigned();
    wayPoint.m_x = cursor.Int();
    wayPoint.m_y = cursor.Int();
    const std::int32_t segments = cursor.Int();
    // The list length comes from the file, so it is held against the bytes left before the resize.
    if (segments < 0 || std::int64_t(segments) * 4 > cursor.Left()) {
      return false;
    }
    wayPoint.m_segments.resize(static_cast<std::size_t>(segments));
    for (std::int32_t& segment : wayPoint.m_segments) {
      segment = cursor.Int();
    }
  }
  return true;
}

bool CWayPointMap::ReadSegmentRecords(CWayRecordCursor& cursor)
{
  if (cursor.Left() < 4) {
    return false;
  }
  const std::int32_t count = cursor.Int();
  if (count < 0 || count * kSegmentRecordBytes > cursor.Left()) {
    return false;
  }
  const float signature = CPathLineSegment::GetStaticClassInfo()->GetVersion();
  m_segments.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    // No check of the bytes left is needed here: segment records have a fixed size, so the count
    // test covered them all.
    if (!cursor.Header(signature)) {
      return false;
    }
    auto& segment = *m_segments.emplace_back(new CPathLineSegment());
    segment.m_flags = cursor.Unsigned();
    segment.m_maxPassWidth = cursor.Float();
    segment.m_length = cursor.Float();
    segment.m_angleAToB = cursor.Float();
    segment.m_aIndex = cursor.Unsigned();
    segment.m_bIndex = cursor.Unsigned();
  }
  return true;
}

bool CWayPointMap::ReadWayPoints(CTextObjectFile& file)
{
  std::int32_t count = 0;
  // The count is read first, so the bytes left are those after it.
  if (!file.ReadInt32(count) || count < 0 || count * kWayPointRecordBytes > BytesLeft(file)) {
    return false;
  }
  m_wayPoints.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    m_wayPoints.emplace_back(new CPathWayPoint());
    if (!ReadObjectBinary(m_wayPoints.back().get(), file)) {
      return false;
    }
  }
  return true;
}

bool CWayPointMap::ReadSegments(CTextObjectFile& file)
{
  std::int32_t count = 0;
  if (!file.ReadInt32(count) || count < 0 || count * kSegmentRecordBytes > BytesLeft(file)) {
    return false;
  }
  m_segments.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    m_segments.emplace_back(new CPathLineSegment());
    if (!ReadObjectBinary(m_segments.back().get(), file)) {
      return false;
    }
  }
  return true;
}

bool CWayPointMap::IsConsistent() const
{
  const std::uint32_t wayPoints = GetWayPointCount();
  const std::uint32_t segments = GetSegmentCount();
  for (const auto& segment : m_segments) {
    if (segment->GetAIndex() >= wayPoints || segment->GetBIndex() >= wayPoints) {
      return false;
    }
  }
  for (const auto& wayPoint : m_wayPoints) {
    for (const std::int32_t segment : wayPoint->GetSegments()) {
      // The indices are signed in the lists; negative ones are refused before the cast would turn
      // them into large numbers.
      if (segment < 0 || static_cast<std::uint32_t>(segment) >= segments) {
        return false;
      }
    }
  }
  return true;
}
