#include "entities/ViewWedgeList.h"

#include "core/EngineState.h"
#include "core/FastMath.h"

#include <cmath>
#include <utility>

namespace
{

int g_insertNesting = 0;
const bool kInsertNestingReset = AddEngineStateReset([] { g_insertNesting = 0; });

float Length(const SFloatPair& point)
{
  return std::sqrt(point.x * point.x + point.y * point.y);
}

SFloatPair PointOnRay(float distance, float angle)
{
  SFloatPair point{distance, 0.0f};
  RotatePoint2D(point, angle);
  return point;
}

void SetStartAt(CViewWedge& wedge, const SFloatPair& point, float angle)
{
  wedge.start = point;
  wedge.startAngle = angle;
  wedge.startDistance = Length(point);
}

void SetEndAt(CViewWedge& wedge, const SFloatPair& point, float angle)
{
  wedge.end = point;
  wedge.endAngle = angle;
  wedge.endDistance = Length(point);
}

void Reverse(CViewWedge& wedge)
{
  std::swap(wedge.start, wedge.end);
  std::swap(wedge.startAngle, wedge.endAngle);
  std::swap(wedge.startDistance, wedge.endDistance);
  wedge.direction = {-wedge.direction.x, -wedge.direction.y};
}

// The crossing of the wedge's segment with the segment from the viewer to
// the far point, when there is one.
bool CrossesRay(const CViewWedge& wedge, const SFloatPair& far, SFloatPair& crossing)
{
  return IntersectSegments(&crossing.x, &crossing.y, wedge.start.x, wedge.start.y, wedge.end.x, wedge.end.y, 0.0f, 0.0f,
                           far.x, far.y, true) == 1;
}

// Empties the new wedge: the caller frees it.
bool Empty(CViewWedge* added)
{
  added->startAngle = added->endAngle;
  return false;
}

} // namespace

namespace
{

// The point of the wedge's line on the ray through the given point (the
// other wedge's corner at that angle), so that the two corners lie on one ray
// from the viewer: a ray rebuilt from the angle through the tables may be a
// table step off, which at a grazing line moves the corner far along it.
SFloatPair PointOnLineToward(const CViewWedge& wedge, float angle, const SFloatPair& toward)
{
  const float length = Length(toward);
  const SFloatPair& u = wedge.direction;
  if (length > 0.0f) {
    const SFloatPair ray{toward.x / length, toward.y / length};
    const float across = ray.x * u.y - ray.y * u.x;
    if (across != 0.0f) {
      const float distance = (wedge.start.x * u.y - wedge.start.y * u.x) / across;
      return {ray.x * distance, ray.y * distance};
    }
  }
  return PointOnRay(ViewWedgeDistanceAt(wedge, angle), angle);
}

} // namespace

void MoveViewWedgeStart(CViewWedge& wedge, float angle, const SFloatPair& toward)
{
  wedge.start = PointOnLineToward(wedge, angle, toward);
  wedge.startAngle = angle;
  wedge.startDistance = Length(wedge.start);
}

void MoveViewWedgeEnd(CViewWedge& wedge, float angle, const SFloatPair& toward)
{
  wedge.end = PointOnLineToward(wedge, angle, toward);
  wedge.endAngle = angle;
  wedge.endDistance = Length(wedge.end);
}

void CViewWedgeList::ResetNesting()
{
  g_insertNesting = 0;
}

CViewWedgeList::CNestingScope::CNestingScope()
{
  ++g_insertNesting;
}

CViewWedgeList::CNestingScope::~CNestingScope()
{
  --g_insertNesting;
}

void CViewWedgeList::SetCone(float start, float end, float distance)
{
  m_coneStart = start;
  m_coneEnd = end;
  m_startRay = PointOnRay(100.0f * distance, start);
  m_endRay = PointOnRay(100.0f * distance, end);
}

// --- Records ---

CViewWedge* CViewWedgeList::TakeRecord()
{
  CViewWedge* wedge = m_free;
  if (wedge != nullptr) {
    m_free = wedge->next;
  } else {
    m_records.push_back(std::make_unique<CViewWedge>());
    wedge = m_records.back().get();
  }
  *wedge = CViewWedge{};
  return wedge;
}

CViewWedge* CViewWedgeList::CopyRecord(const CViewWedge& wedge)
{
  CViewWedge* copy = TakeRecord();
  *copy = wedge;
  copy->next = nullptr;
  copy->previous = nullptr;
  return copy;
}

void CViewWedgeList::FreeRecord(CViewWedge* wedge)
{
  wedge->previous = nullptr;
  wedge->next = m_free;
  m_free = wedge;
}

void CViewWedgeList::FreeAll()
{
  while (m_first != nullptr) {
    CViewWedge* wedge = m_first;
    Unlink(wedge);
    FreeRecord(wedge);
  }
}

std::size_t CViewWedgeList::GetCount() const
{
  std::size_t count = 0;
  for (const CViewWedge* wedge = m_first; wedge != nullptr; wedge = wedge->next) {
    ++count;
  }
  return count;
}

// --- Links ---

void CViewWedgeList::LinkBefore(CViewWedge* wedge, CViewWedge* before)
{
  wedge->next = before;
  wedge->previous = before->previous;
  if (before->previous != nullptr) {
    before->previous->next = wedge;
  } else {
    m_first = wedge;
  }
  before->previous = wedge;
}

void CViewWedgeList::Append(CViewWedge* wedge)
{
  wedge->next = nullptr;
  wedge->previous = m_last;
  if (m_last != nullptr) {
    m_last->next = wedge;
  } else {
    m_first = wedge;
  }
  m_last = wedge;
}

void CViewWedgeList::Unlink(CViewWedge* wedge)
{
  if (wedge->previous != nullptr) {
    wedge->previous->next = wedge->next;
  } else {
    m_first = wedge->next;
  }
  if (wedge->next != nullptr) {
    wedge->next->previous = wedge->previous;
  } else {
    m_last = wedge->previous;
  }
  wedge->next = nullptr;
  wedge->previous = nullptr;
}

void CViewWedgeList::Release(CViewWedge* listed)
{
  Unlink(listed);
  FreeRecord(listed);
}

void CViewWedgeList::SetWedgeStart(CViewWedge* listed, float angle, const SFloatPair& toward)
{
  MoveViewWedgeStart(*listed, angle, toward);
  if (listed->endAngle <= listed->startAngle) {
    Release(listed);
  }
}

void CViewWedgeList::SetWedgeEnd(CViewWedge* listed, float angle, const SFloatPair& toward)
{
  MoveViewWedgeEnd(*listed, angle, toward);
  if (listed->endAngle <= listed->startAngle) {
    Release(listed);
  }
}

// --- Clipping and insertion ---

bool CViewWedgeList::ClipToCone(CViewWedge& wedge, float coneStart, float coneEnd)
{
  if (wedge.startAngle > coneEnd || wedge.endAngle < coneStart) {
    return false;
  }
  SFloatPair crossing;
  if (CrossesRay(wedge, m_startRay, crossing)) {
    if (wedge.endAngle - coneStart > kAngleTolerance) {
      SetStartAt(wedge, crossing, coneStart);
    }
    if (wedge.endAngle < wedge.startAngle) {
      Reverse(wedge);
    }
  }
  if (CrossesRay(wedge, m_endRay, crossing)) {
    if (wedge.endAngle - coneEnd > kAngleTolerance) {
      SetEndAt(wedge, crossing, coneEnd);
    } else if (coneEnd - wedge.endAngle > kAngleTolerance) {
      SetStartAt(wedge, crossing, coneEnd);
    }
    if (wedge.endAngle < wedge.startAngle) {
      Reverse(wedge);
    }
  }
  return true;
}

void CViewWedgeList::Insert(CViewWedge* wedge)
{
  if (g_insertNesting > kNestingLimit) {
    // Recycled rather than lost: the list keeps its records until destroyed.
    FreeRecord(wedge);
    return;
  }
  CNestingScope nesting;
  if (wedge->Span() <= kAngleTolerance) {
    FreeRecord(wedge);
    return;
  }
  for (CViewWedge* listed = m_first; listed != nullptr; listed = listed->next) {
    bool dealtWith = false;
    if (listed->startAngle < wedge->startAngle) {
      if (listed->endAngle <= wedge->startAngle) {
        continue;
      }
      dealtWith = ResolveOverlap(listed, wedge);
    } else {
      if (listed->startAngle >= wedge->endAngle) {
        LinkBefore(wedge, listed);
        return;
      }
      dealtWith = ResolveOverlap(listed, wedge);
    }
    if (dealtWith) {
      return;
    }
    if (wedge->endAngle <= wedge->startAngle) {
      FreeRecord(wedge);
      return;
    }
  }
  Append(wedge);
}

bool CViewWedgeList::ResolveOverlap(CViewWedge* listed, CViewWedge* added)
{
  if (SplitAtCrossing(listed, added)) {
    return true;
  }
  if (listed->startAngle < added->startAngle) {
    return ResolveListedFirst(listed, added);
  }
  return ResolveAddedFirst(listed, added);
}

bool CViewWedgeList::SplitAtCrossing(CViewWedge* listed, CViewWedge* added)
{
  SFloatPair crossing;
  if (IntersectSegments(&crossing.x, &crossing.y, listed->start.x, listed->start.y, listed->end.x, listed->end.y,
                        added->start.x, added->start.y, added->end.x, added->end.y, true) != 1) {
    return false;
  }
  const float angle = ViewConeAngleOf(crossing, m_coneStart, m_coneEnd);
  if (angle == listed->startAngle || angle == listed->endAngle || angle == added->startAngle ||
      angle == added->endAngle) {
    return false;
  }
  CViewWedge* listedRest = CopyRecord(*listed);
  CViewWedge* addedRest = CopyRecord(*added);
  SetStartAt(*listedRest, crossing, angle);
  SetStartAt(*addedRest, crossing, angle);
  Unlink(listed);
  SetEndAt(*listed, crossing, angle);
  SetEndAt(*added, crossing, angle);
  Insert(listed);
  Insert(listedRest);
  Insert(added);
  Insert(addedRest);
  return true;
}

// Whether the new wedge is nearer than the listed one over their common
// angles [from, to]. Segments that do not cross keep their order over the
// whole range, so it is decided at the end of the range where they lie
// farther apart: at a point where they touch (a split at a crossing leaves
// both starting there) a comparison would only see a tie.
bool AddedIsNearer(const CViewWedge& listed, const CViewWedge& added, float from, float to)
{
  const float atFrom = ViewWedgeDistanceAt(listed, from) - ViewWedgeDistanceAt(added, from);
  const float atTo = ViewWedgeDistanceAt(listed, to) - ViewWedgeDistanceAt(added, to);
  return (std::fabs(atFrom) >= std::fabs(atTo) ? atFrom : atTo) >= 0.0f;
}

// The listed wedge starts first.
bool CViewWedgeList::ResolveListedFirst(CViewWedge* listed, CViewWedge* added)
{
  if (added->endAngle < listed->endAngle) {
    if (!AddedIsNearer(*listed, *added, added->startAngle, added->endAngle)) {
      return Empty(added);
    }
    CViewWedge* rest = CopyRecord(*listed);
    MoveViewWedgeStart(*rest, added->endAngle, added->end);
    SetWedgeEnd(listed, added->startAngle, added->start);
    Insert(added);
    Insert(rest);
    return true;
  }
  if (AddedIsNearer(*listed, *added, added->startAngle, listed->endAngle)) {
    SetWedgeEnd(listed, added->startAngle, added->start);
  } else {
    MoveViewWedgeStart(*added, listed->endAngle, listed->end);
  }
  Insert(added);
  return true;
}

// The new wedge starts first or at the same angle.
bool CViewWedgeList::ResolveAddedFirst(CViewWedge* listed, CViewWedge* added)
{
  if (listed->startAngle >= added->endAngle) {
    return false;
  }
  if (listed->endAngle < added->endAngle) {
    return ResolveListedInside(listed, added);
  }
  if (added->startAngle < listed->startAngle) {
    if (!AddedIsNearer(*listed, *added, listed->startAngle, added->endAngle)) {
      MoveViewWedgeEnd(*added, listed->startAngle, listed->start);
    } else {
      SetWedgeStart(listed, added->endAngle, added->end);
    }
    Insert(added);
    return true;
  }
  return ResolveSameStart(listed, added);
}

// The listed wedge ends before the new one, so it lies within its angles.
bool CViewWedgeList::ResolveListedInside(CViewWedge* listed, CViewWedge* added)
{
  if (AddedIsNearer(*listed, *added, listed->startAngle, listed->endAngle)) {
    Release(listed);
    Insert(added);
    return true;
  }
  if (listed->startAngle != added->startAngle) {
    CViewWedge* before = CopyRecord(*added);
    MoveViewWedgeEnd(*before, listed->startAngle, listed->start);
    MoveViewWedgeStart(*added, listed->endAngle, listed->end);
    Insert(before);
    Insert(added);
    return true;
  }
  CViewWedge* after = CopyRecord(*added);
  MoveViewWedgeStart(*after, listed->endAngle, listed->end);
  Insert(after);
  MoveViewWedgeEnd(*added, listed->endAngle, listed->end);
  Insert(added);
  return true;
}

bool CViewWedgeList::ResolveSameStart(CViewWedge* listed, CViewWedge* added)
{
  // Same start: the listed wedge ends with the new one or later.
  if (!AddedIsNearer(*listed, *added, added->startAngle, added->endAngle)) {
    return Empty(added);
  }
  if (listed->endAngle == added->endAngle) {
    SetWedgeEnd(listed, added->startAngle, added->start);
  } else {
    SetWedgeStart(listed, added->endAngle, added->end);
  }
  Insert(added);
  return true;
}
