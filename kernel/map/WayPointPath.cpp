/*
 * Holds one path request and steps an entity along the point list that answers it. SetEndpoints
 * opens the request, a query lends a list, and the walk then alternates GetNextPoint, which
 * shortens the list and reads the current point, with Advance, which moves m_posToMoveIndex on.
 * Path and list point at each other, through m_path and the list's holder, so giving a list back
 * has to undo both sides.
 */
#include "kernel/map/WayPointPath.h"

#include "core/PropertyBuilder.h"
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PointList.h"

#include <cmath>

namespace
{
std::int32_t RoundHalfEven(float value)
{
  // The largest float below 2^31; a greater one would overflow the cast. The negated test also
  // catches NaN, which becomes 0.
  constexpr float kLimit = 2147483520.0f;
  if (!(std::fabs(value) <= kLimit)) {
    return value > 0.0f ? INT32_MAX : (value < 0.0f ? INT32_MIN : 0);
  }
  return static_cast<std::int32_t>(std::nearbyint(value));
}
} // namespace

IMPLEMENT_PERSISTENT(CWayPointPath, 3.0f, CPersistentObject)

void CWayPointPath::DeclareProperties(CPropertyBuilder<CWayPointPath>& p)
{
  using C = CWayPointPath;
  p.LegacyName("CFindPathParams");
  p.Point("Start Point", &C::m_startPoint);
  p.Point("End Point", &C::m_endPoint);
  p.Float("Length", &C::m_length);
  p.Float("Max Dist To Travel", &C::m_maxDistToTravel);
  p.Unsigned("Num Failed Paths", &C::m_numFailedPaths);
  p.Unsigned("Max Failed Paths", &C::m_maxFailedPaths);
  p.Unsigned("Pos To Move Index", &C::m_posToMoveIndex);
  p.Float("Dist So Far", &C::m_distSoFar);
  p.ObjectRef("Path", &C::m_path, CPointList::GetStaticClassInfo());
}

CWayPointPath::~CWayPointPath()
{
  ReleaseList();
}

void CWayPointPath::SetEndpoints(const SIntPair& start, const SIntPair& end)
{
  m_startPoint = start;
  m_endPoint = end;
  // Widened first, since the difference of two 32-bit coordinates may not fit in 32 bits. Ends (0,
  // 0) and (30, 40) give the two distances 50 and 100.
  const double dx = static_cast<double>(end.x) - start.x;
  const double dy = static_cast<double>(end.y) - start.y;
  m_length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  m_maxDistToTravel = 2.0f * m_length;
  m_numFailedPaths = 0;
  m_maxFailedPaths = 1;
  m_distSoFar = 0.0f;
  ReleaseList();
  m_posToMoveIndex = 1;
}

void CWayPointPath::SetEndpointsFromFloats(const SFloatPair& start, const SFloatPair& end)
{
  SetEndpoints(RoundedPoint(start), RoundedPoint(end));
}

SIntPair CWayPointPath::RoundedPoint(const SFloatPair& point)
{
  return SIntPair{RoundHalfEven(point.x), RoundHalfEven(point.y)};
}

void CWayPointPath::CopyFrom(CWayPointPath& other)
{
  // Copying onto itself would give the list back and then find none to take over.
  if (&other == this) {
    return;
  }
  m_startPoint = other.m_startPoint;
  m_endPoint = other.m_endPoint;
  m_length = other.m_length;
  m_maxDistToTravel = other.m_maxDistToTravel;
  m_numFailedPaths = other.m_numFailedPaths;
  m_maxFailedPaths = other.m_maxFailedPaths;
  m_posToMoveIndex = other.m_posToMoveIndex;
  m_distSoFar = other.m_distSoFar;
  ReleaseList();
  CPointList* list = other.m_path.Get();
  // Cleared directly, because ReleaseList would mark the list available while this path is taking
  // it.
  other.m_path.Set(nullptr);
  if (list != nullptr) {
    AttachList(list);
  }
}

CPointList* CWayPointPath::GetList() const
{
  return m_path.Get();
}

void CWayPointPath::AttachList(CPointList* list)
{
  m_path.Set(list);
  if (list != nullptr) {
    list->SetHolder(this);
  }
}

void CWayPointPath::ReleaseList()
{
  CPointList* list = m_path.Get();
  m_path.Set(nullptr);
  // A list that has since passed to another holder stays untouched; only this reference to it
  // goes.
  if (list != nullptr && list->GetHolder() == this) {
    list->SetAvailable(true);
    list->SetHolder(nullptr);
  }
}

void CWayPointPath::ResetProperties()
{
  ReleaseList();
  CPersistentObject::ResetProperties();
}

void CWayPointPath::CopyPropertiesFrom(const CPersistentObject& other)
{
  ReleaseList();
  CPersistentObject::CopyPropertiesFrom(other);
  // A list is lent to one path at a time: a copy starts without one.
  m_path.Set(nullptr);
}

void CWayPointPath::ForgetList(const CPointList* list)
{
  if (m_path.GetObject() == list) {
    // Only the reference is cleared: the list is going away, so nothing is written to it.
    m_path.Set(nullptr);
  }
}

void CWayPointPath::AfterLoad()
{
  CPersistentObject::AfterLoad();
  CPointList* list = m_path.Get();
  if (list == nullptr) {
    return;
  }
  // A damaged file may give two paths the same list; the first keeps it.
  if (list->GetHolder() != nullptr && list->GetHolder() != this) {
    m_path.Set(nullptr);
    return;
  }
  list->SetHolder(this);
  list->SetAvailable(false);
}

bool CWayPointPath::GetNextPoint(SFloatPair& point, CLayerPart* entity)
{
  CPointList* list = m_path.Get();
  if (list == nullptr) {
    return false;
  }
  const std::uint32_t i = m_posToMoveIndex;
  if (i >= list->GetCount()) {
    return false;
  }
  // Index 0 (a default or saved path) has no point before it to look from.
  if (i > 0) {
    // Each removal moves the later points down, so index i names the next candidate. With points
    // A, B, C, D and i = 1, a free line from A to C drops B, then A to D is tried and may drop C.
    // The last point is never dropped.
    while (i + 1 < list->GetCount() && !IsPathLineBlocked(list->GetPoint(i - 1), list->GetPoint(i + 1), entity)) {
      list->RemovePoint(i);
    }
  }
  const SIntPair& next = list->GetPoint(i);
  point = SFloatPair{static_cast<float>(next.x), static_cast<float>(next.y)};
  return true;
}

bool CWayPointPath::Advance()
{
  CPointList* list = m_path.Get();
  if (list == nullptr) {
    return false;
  }
  // Stepping off the last point still answers true: with two points the index goes from 1 to 2,
  // GetNextPoint then answers false, and the next call here gives the list back.
  if (m_posToMoveIndex < list->GetCount()) {
    ++m_posToMoveIndex;
    return true;
  }
  ReleaseList();
  return false;
}

void CWayPointPath::DrawDebug(CFrameInterface* frame) const
{
  if (const CPointList* list = m_path.Get()) {
    list->DrawDebug(frame);
  }
}
