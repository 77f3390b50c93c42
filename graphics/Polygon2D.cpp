#include "graphics/Polygon2D.h"

#include "core/FastMath.h"
#include "core/GameApplication.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

constexpr char kPolygonTag[] = "POLY2D"; // written with its zero byte
constexpr std::uint32_t kPolygonTagSize = sizeof kPolygonTag;
constexpr std::int8_t kPolygonVersion = 7;
constexpr float kTwoPi = 6.2831855f;
// Distances at or beyond this are no candidates of the nearest searches.
constexpr float kFarDistance = 100000000.0f;
// A moving point closer than this to an edge already touches it.
constexpr float kContactRadius = 1.01f;

float Dot(const SFloatPair& a, const SFloatPair& b)
{
  return a.x * b.x + a.y * b.y;
}

SFloatPair Subtract(const SFloatPair& a, const SFloatPair& b)
{
  return SFloatPair{a.x - b.x, a.y - b.y};
}

SFloatPair Scale(const SFloatPair& a, float factor)
{
  return SFloatPair{a.x * factor, a.y * factor};
}

float Length(const SFloatPair& a)
{
  return std::sqrt(Dot(a, a));
}

bool IsZero(const SFloatPair& a)
{
  return a.x == 0.0f && a.y == 0.0f;
}

bool SamePoint(const SFloatPair& a, const SFloatPair& b)
{
  return a.x == b.x && a.y == b.y;
}

// Float to int without undefined conversions: NaN is 0, and values are kept
// far enough inside int32 that a box moved and grown by such values still fits.
// Halves round away from zero, as lround does, worked out in line: the boxes of
// every sweep and query go through here, and the library call was a twentieth
// of a game step. Both steps are exact: the integer part of a float of this
// range is a float, and so is what is left of it.
int RoundToInt(float value)
{
  constexpr float kCoordinateLimit = 1.0e8f;
  if (!(value == value)) {
    return 0;
  }
  const float clamped = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
  const int whole = static_cast<int>(clamped);
  const float rest = clamped - static_cast<float>(whole);
  if (rest >= 0.5f) {
    return whole + 1;
  }
  if (rest <= -0.5f) {
    return whole - 1;
  }
  return whole;
}

std::uint32_t BytesLeft(CFileHandle& file)
{
  const std::int32_t size = file.GetSize();
  const std::int32_t position = file.Tell();
  return size > position && position >= 0 ? static_cast<std::uint32_t>(size - position) : 0;
}

// Both inclusive ranges [min(a1, a2), max(a1, a2)] and [min(b1, b2), max(b1, b2)] meet.
bool RangesOverlap(float a1, float a2, float b1, float b2)
{
  return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

// numerator / denominator lies in 0..1, decided without dividing.
bool FractionInUnitRange(float numerator, float denominator)
{
  if (denominator >= 0.0f) {
    return numerator >= 0.0f && numerator <= denominator;
  }
  return numerator <= 0.0f && numerator >= denominator;
}

// The quadrant of a polygon point as seen from the query point (qx, qy).
int QuadrantOf(float qx, float qy, const SFloatPair& point)
{
  if (qy < point.y) {
    return qx < point.x ? 0 : 1;
  }
  return qx >= point.x ? 2 : 3;
}

// What one step of the containment walk adds to the winding sum.
int QuadrantStep(float qx, float qy, const SFloatPair& from, const SFloatPair& to, int fromQuadrant, int toQuadrant)
{
  const int change = toQuadrant - fromQuadrant;
  if (change == 3) {
    return -1;
  }
  if (change == -3) {
    return 1;
  }
  if (change == 2 || change == -2) {
    // Diagonal steps always cross the height qy, so the edge is not level.
    const float crossingX = from.x + (qy - from.y) * (to.x - from.x) / (to.y - from.y);
    return qx >= crossingX ? change : -change;
  }
  return change;
}

struct SSweepCandidate {
  float fraction;
  SFloatPair movement;
  SFloatPair normal;
};

// One edge of an obstacle at its place, facing the movement.
struct SPlacedEdge {
  SFloatPair first, last, normal;
  float length;
  SFloatPair Along() const { return SFloatPair{-normal.y, normal.x}; }
};

// The point already lies within the contact radius of the edge and moves into it.
bool ContactBeforeMoving(const SPlacedEdge& edge, const SFloatPair& point, const CSegment2D& segment, float best,
                         SSweepCandidate& out)
{
  SFloatPair push{0.0f, 0.0f};
  float distance = 0.0f;
  if (!CircleTouchesSegment(edge.first, edge.Along(), edge.length, point, kContactRadius, &push, &distance)) {
    return false;
  }
  const float fraction = std::min(distance, 1.0f) - 1.0f;
  if (!(fraction < best) || !(Dot(push, segment.GetDirection()) < 0.0f)) {
    return false;
  }
  out = SSweepCandidate{fraction, SFloatPair{0.0f, 0.0f}, push};
  return true;
}

// The movement crosses the edge shifted out by one pixel, which keeps the mover that far away.
bool CrossingOfShiftedEdge(const SPlacedEdge& edge, const SFloatPair& point, const CSegment2D& segment, float best,
                           SSweepCandidate& out)
{
  const SFloatPair& delta = segment.GetDelta();
  float fraction = 0.0f;
  if (IntersectSegmentsFraction(point, AddPoint2D(point, delta), AddPoint2D(edge.first, edge.normal),
                                AddPoint2D(edge.last, edge.normal), &fraction) != 1 ||
      !(fraction < best)) {
    return false;
  }
  out = SSweepCandidate{fraction, Scale(delta, fraction), edge.normal};
  return true;
}

// The movement passes within one pixel of an end of the edge: contact where it enters that pixel's circle.
bool EntryIntoCorner(const SPlacedEdge& edge, const SFloatPair& point, const CSegment2D& segment, float best,
                     SSweepCandidate& out)
{
  const SFloatPair& direction = segment.GetDirection();
  const float length = segment.GetLength();
  const SFloatPair* corner = nullptr;
  if (CircleTouchesSegment(point, direction, length, edge.first, 1.0f, nullptr, nullptr)) {
    corner = &edge.first;
  } else if (CircleTouchesSegment(point, direction, length, edge.last, 1.0f, nullptr, nullptr)) {
    corner = &edge.last;
  } else {
    return false;
  }
  const float entry = RayCircleEntry(*corner, point, 1.0f, direction);
  if (!(entry > 0.0f)) {
    return false;
  }
  const float fraction = std::max(entry / length, 0.0f);
  if (!(fraction < best)) {
    return false;
  }
  const SFloatPair movement = Scale(segment.GetDelta(), fraction);
  SFloatPair away = Subtract(AddPoint2D(point, movement), *corner);
  Normalize2D(away);
  if (IsZero(away)) {
    away = SFloatPair{1.0f, 0.0f};
  }
  out = SSweepCandidate{fraction, movement, away};
  return true;
}

// Every contact a sweep finds lies within about a pixel of the band the
// moving points cover (a point within the contact radius of an edge, a
// crossing of an edge shifted out by one pixel, a pass within one pixel of a
// corner); this margin leaves room for rounding besides.
constexpr float kBandMargin = 3.0f;

struct SExtent {
  float low;
  float high;
};

// The smallest and largest projection of the polygon's points, moved by the
// offset, on the axis.
SExtent ExtentOnAxis(const CPolygon2D& polygon, const SFloatPair& offset, const SFloatPair& axis)
{
  const float base = Dot(offset, axis);
  SExtent extent{base + Dot(polygon.GetPoint(0), axis), 0.0f};
  extent.high = extent.low;
  for (std::uint32_t i = 1; i < polygon.GetPointCount(); ++i) {
    const float projected = base + Dot(polygon.GetPoint(i), axis);
    extent.low = std::min(extent.low, projected);
    extent.high = std::max(extent.high, projected);
  }
  return extent;
}

bool ExtentsMeet(const SExtent& a, const SExtent& b)
{
  return b.low <= a.high + kBandMargin && b.high >= a.low - kBandMargin;
}

// Whether the obstacle comes near the band the mover's points sweep, across
// the movement and along it. The box test before it is this same test for a
// movement along an axis; for an oblique one the box holds far more than the
// band (a path segment's sweep between diagonal way points, most of all), and
// the edge tests it spares are most of a sweep's work.
bool ObliqueBandMeets(const CPolygon2D& mover, const SFloatPair& moverPosition, const CPolygon2D& obstacle,
                      const SFloatPair& obstaclePosition, const CSegment2D& segment)
{
  const SFloatPair& along = segment.GetDirection();
  if (along.x == 0.0f || along.y == 0.0f) {
    return true;
  }
  const SFloatPair across{-along.y, along.x};
  const SFloatPair offset = Subtract(obstaclePosition, moverPosition);
  const SFloatPair none{0.0f, 0.0f};
  if (!ExtentsMeet(ExtentOnAxis(mover, none, across), ExtentOnAxis(obstacle, offset, across))) {
    return false;
  }
  SExtent reach = ExtentOnAxis(mover, none, along);
  reach.high += segment.GetLength();
  return ExtentsMeet(reach, ExtentOnAxis(obstacle, offset, along));
}

} // namespace

// --- Vector helpers ---

void Normalize2D(SFloatPair& vector)
{
  const float length = Length(vector);
  if (length != 0.0f) {
    vector.x /= length;
    vector.y /= length;
  }
}

SFloatPair AddPoint2D(const SFloatPair& a, const SFloatPair& b)
{
  return SFloatPair{a.x + b.x, a.y + b.y};
}

float WrapAngle(float angle)
{
  float wrapped = std::fmod(angle, kTwoPi);
  if (wrapped < 0.0f) {
    wrapped += kTwoPi;
  }
  return wrapped;
}

float AngleDifference(float angle, float from)
{
  // remainder never loops, even on infinities.
  return std::remainder(angle - from, kTwoPi);
}

bool CircleTouchesSegment(const SFloatPair& first, const SFloatPair& direction, float length, const SFloatPair& centre,
                          float radius, SFloatPair* outPush, float* outDistance)
{
  const SFloatPair fromFirst = Subtract(centre, first);
  const float along = Dot(fromFirst, direction);
  if (along <= -radius || along >= length + radius) {
    return false;
  }
  SFloatPair push{0.0f, 0.0f};
  float distance = 0.0f;
  if (along < 0.0f || along >= length) {
    const float fromFirstLength = Length(fromFirst);
    if (fromFirstLength < radius) {
      push = fromFirst;
      distance = fromFirstLength;
      Normalize2D(push);
    } else {
      const SFloatPair last = AddPoint2D(first, Scale(direction, length));
      push = Subtract(centre, last);
      distance = Length(push);
      if (distance >= radius) {
        return false;
      }
      Normalize2D(push);
      if (IsZero(push)) {
        push = SFloatPair{1.0f, 0.0f};
      }
    }
  } else {
    const float offLineSquared = Dot(fromFirst, fromFirst) - along * along;
    if (!(radius * radius > offLineSquared)) {
      return false;
    }
    if (offLineSquared > 0.0001f) {
      const SFloatPair foot = AddPoint2D(first, Scale(direction, along));
      push = Subtract(centre, foot);
      distance = Length(push);
      if (distance == 0.0f) {
        push.x = 1.0f;
      }
      Normalize2D(push);
    } else {
      push = SFloatPair{direction.y, -direction.x};
      Normalize2D(push);
      if (IsZero(push)) {
        push = SFloatPair{0.0f, 1.0f};
      }
    }
  }
  if (outPush != nullptr) {
    *outPush = push;
  }
  if (outDistance != nullptr) {
    *outDistance = distance;
  }
  return true;
}

float RayCircleEntry(const SFloatPair& centre, const SFloatPair& origin, float radius, const SFloatPair& direction)
{
  const SFloatPair fromCentre = Subtract(origin, centre);
  const float h = Dot(fromCentre, direction);
  const float g = h * h - (Dot(fromCentre, fromCentre) - radius * radius);
  if (std::fabs(g) < 0.00001f) {
    return -h;
  }
  if (g > 0.0f) {
    const float root = std::sqrt(g);
    return std::min(-h + root, -h - root);
  }
  return 0.0f;
}

int IntersectSegmentsFraction(const SFloatPair& a0, const SFloatPair& a1, const SFloatPair& b0, const SFloatPair& b1,
                              float* outFraction)
{
  if (!RangesOverlap(a0.x, a1.x, b0.x, b1.x) || !RangesOverlap(a0.y, a1.y, b0.y, b1.y)) {
    return 0;
  }
  const SFloatPair dA = Subtract(a1, a0);
  const SFloatPair dB = Subtract(b1, b0);
  const SFloatPair between = Subtract(a0, b0);
  const float g = dB.y * dA.x - dB.x * dA.y;
  const float alongA = dB.x * between.y - dB.y * between.x;
  const float alongB = dA.x * between.y - dA.y * between.x;
  if (!FractionInUnitRange(alongA, g) || !FractionInUnitRange(alongB, g)) {
    return 0;
  }
  if (std::fabs(g) < 0.0001f) {
    return 2;
  }
  if (outFraction != nullptr) {
    *outFraction = alongA / g;
  }
  return 1;
}

void InitHitFraction(CSweepHit& hit)
{
  hit.fraction = 1.0f;
}

// --- CSegment2D ---

CSegment2D::CSegment2D(int heightClass, bool notify) : m_heightClass(heightClass), m_notify(notify ? 1 : 0) {}

CSegment2D::CSegment2D(const SFloatPair& from, const SFloatPair& to, int heightClass, bool notify)
    : CSegment2D(heightClass, notify)
{
  SetEnds(from, to);
}

bool CSegment2D::MayCollide(CLayerPart*, CLayerPart*)
{
  return true;
}

bool CSegment2D::SetEnds(const SFloatPair& from, const SFloatPair& to)
{
  return SetDelta(Subtract(to, from));
}

bool CSegment2D::SetDelta(const SFloatPair& delta)
{
  m_delta = delta;
  m_length = Length(delta);
  m_direction = m_length != 0.0f ? SFloatPair{delta.x / m_length, delta.y / m_length} : delta;
  return m_length > 0.0f;
}

void CSegment2D::SetHitInfo(const SFloatPair& velocity, float bounceFactor, float minBounce, float bounceFriction,
                            float minBounceFriction)
{
  m_velocity = velocity;
  m_bounceFactor = bounceFactor;
  m_minBounce = minBounce;
  m_bounceFriction = bounceFriction;
  m_minBounceFriction = minBounceFriction;
}

void CSegment2D::GrowRect(CRect& rect) const
{
  if (m_direction.x > 0.0f) {
    rect.right += RoundToInt(std::ceil(m_direction.x * m_length + 1.0f));
    rect.left -= 1;
  } else {
    rect.left -= RoundToInt(std::ceil(-m_direction.x * m_length + 1.0f));
    rect.right += 1;
  }
  if (m_direction.y > 0.0f) {
    rect.bottom += RoundToInt(std::ceil(m_direction.y * m_length + 1.0f));
    rect.top -= 1;
  } else {
    rect.top -= RoundToInt(std::ceil(-m_direction.y * m_length + 1.0f));
    rect.bottom += 1;
  }
}

// --- CPolygon2D: editing ---

void CPolygon2D::Clear()
{
  m_points.clear();
  m_edges.clear();
  m_bounds = CRect();
  m_flags = 0;
  m_centroid = SFloatPair{0.0f, 0.0f};
}

void CPolygon2D::Assign(const CPolygon2D& other)
{
  if (this == &other) {
    return;
  }
  m_points = other.m_points;
  m_edges = other.m_edges;
  m_bounds = other.m_bounds;
  m_flags = other.m_flags;
  m_centroid = other.m_centroid;
}

void CPolygon2D::InsertPoint(float x, float y, int index)
{
  const SFloatPair point{x, y};
  // Points are made empty in place and then assigned: GCC's optimiser takes a
  // copy from the local for a dangling pointer, and clang cannot build an
  // aggregate from (x, y).
  if (m_points.empty()) {
    m_points.emplace_back() = point;
  } else {
    if (m_points.size() >= kMaxInsertedPoints) {
      return;
    }
    const int last = static_cast<int>(m_points.size()) - 1;
    const int after = index < 0 || index > last ? last : index;
    if (SamePoint(point, m_points[static_cast<std::size_t>(after)])) {
      return;
    }
    *m_points.emplace(m_points.begin() + after + 1) = point;
  }
  UpdateBounds();
  UpdateEdges();
}

void CPolygon2D::AppendPoints(const SFloatPair* points, std::size_t count)
{
  bool changed = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!m_points.empty()) {
      if (m_points.size() >= kMaxInsertedPoints) {
        break;
      }
      if (SamePoint(points[i], m_points.back())) {
        continue;
      }
    }
    m_points.emplace_back() = points[i];
    changed = true;
  }
  if (changed) {
    UpdateBounds();
    UpdateEdges();
  }
}

void CPolygon2D::Close()
{
  if (m_points.empty()) {
    return;
  }
  m_points.push_back(m_points.front());
  UpdateBounds();
  UpdateEdges();
}

bool CPolygon2D::IsClosed() const
{
  return m_points.size() > 1 && SamePoint(m_points.front(), m_points.back());
}

void CPolygon2D::Translate(float dx, float dy)
{
  for (SFloatPair& point : m_points) {
    point.x += dx;
    point.y += dy;
  }
  UpdateBounds();
}

bool CPolygon2D::ReadBinary(CFileHandle& file)
{
  Clear();
  char tag[kPolygonTagSize];
  std::int8_t version = 0;
  std::int32_t count = 0;
  if (file.Read(tag, kPolygonTagSize) != kPolygonTagSize || std::memcmp(tag, kPolygonTag, kPolygonTagSize) != 0 ||
      !file.ReadInt8(version) || version != kPolygonVersion || !file.ReadInt32(count) || count < 0 ||
      static_cast<std::uint64_t>(count) * 8u > BytesLeft(file)) {
    return false;
  }
  m_points.resize(static_cast<std::size_t>(count));
  for (SFloatPair& point : m_points) {
    if (!ReadFloat32(file, point.x) || !ReadFloat32(file, point.y)) {
      Clear();
      return false;
    }
  }
  UpdateBounds();
  UpdateEdges();
  return true;
}

// --- CPolygon2D: derived data ---

std::uint32_t CPolygon2D::CountWithoutClosingPoint() const
{
  const auto count = static_cast<std::uint32_t>(m_points.size());
  return count > 1 ? count - 1 : count;
}

void CPolygon2D::UpdateBounds()
{
  if (m_points.empty()) {
    m_bounds = CRect();
    m_centroid = SFloatPair{0.0f, 0.0f};
    return;
  }
  float left = m_points[0].x, right = left, top = m_points[0].y, bottom = top;
  for (const SFloatPair& point : m_points) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  m_bounds = CRect(RoundToInt(std::floor(left)), RoundToInt(std::floor(top)), RoundToInt(std::ceil(right)),
                   RoundToInt(std::ceil(bottom)));
  if (m_bounds.right == m_bounds.left) {
    m_bounds.right = m_bounds.left + 1;
  }
  if (m_bounds.bottom == m_bounds.top) {
    m_bounds.bottom = m_bounds.top + 1;
  }
  // The closing point would count the first point twice.
  const std::uint32_t n = CountWithoutClosingPoint();
  SFloatPair sum{0.0f, 0.0f};
  for (std::uint32_t i = 0; i < n; ++i) {
    sum = AddPoint2D(sum, m_points[i]);
  }
  m_centroid = SFloatPair{sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
  if (m_centroid.x > -0.05f && m_centroid.x < 0.05f) {
    m_centroid.x = 0.0f;
  }
}

void CPolygon2D::UpdateEdges()
{
  m_edges.clear();
  m_flags = 0;
  if (m_points.size() < 2) {
    return;
  }
  m_edges.reserve(m_points.size() - 1);
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const SFloatPair direction = Subtract(m_points[i + 1], m_points[i]);
    const float length = Length(direction);
    SEdge2D edge{0.0f, 1.0f, length};
    if (length != 0.0f) {
      edge.normalX = direction.y / length;
      edge.normalY = -direction.x / length;
    }
    m_edges.push_back(edge);
  }
  const auto normalAngle = [this](std::size_t i) {
    return WrapAngle(std::atan2(m_edges[i].normalY, m_edges[i].normalX));
  };
  float turnSum = 0.0f;
  bool anyPositive = false;
  bool anyOther = false;
  float previous = normalAngle(m_edges.size() - 1);
  for (std::size_t i = 0; i < m_edges.size(); ++i) {
    const float current = normalAngle(i);
    const float turn = AngleDifference(current, previous);
    turnSum += turn;
    anyPositive = anyPositive || turn > 0.0f;
    anyOther = anyOther || turn <= 0.0f;
    previous = current;
  }
  if (std::fabs(turnSum - kTwoPi) < 2.0f) {
    m_flags |= kPolygonTurnsOnce;
  }
  if (anyPositive && anyOther) {
    m_flags |= kPolygonNotConvex;
  }
}

bool CPolygon2D::GetCentroid(SFloatPair& out) const
{
  out = m_centroid;
  return true;
}

float CPolygon2D::GetMeanRadius() const
{
  const std::uint32_t n = CountWithoutClosingPoint();
  if (n == 0) {
    return 0.0f;
  }
  float sum = 0.0f;
  for (std::uint32_t i = 0; i < n; ++i) {
    sum += Length(Subtract(m_points[i], m_centroid));
  }
  return sum / static_cast<float>(n);
}

void CPolygon2D::GetBoundsAt(const SFloatPair& offset, CRect& out) const
{
  const int dx = RoundToInt(offset.x);
  const int dy = RoundToInt(offset.y);
  out = CRect(m_bounds.left + dx, m_bounds.top + dy, m_bounds.right + dx, m_bounds.bottom + dy);
}

void CPolygon2D::GetSweptBounds(const SFloatPair& offset, const CSegment2D& segment, CRect& out) const
{
  GetBoundsAt(offset, out);
  segment.GrowRect(out);
}

// --- CPolygon2D: queries ---

SFloatPair CPolygon2D::PlacedPoint(std::uint32_t index, const SFloatPair& offset) const
{
  return AddPoint2D(m_points[index], offset);
}

bool CPolygon2D::ContainsPoint(float x, float y) const
{
  if (m_points.empty() || x < static_cast<float>(m_bounds.left) || x > static_cast<float>(m_bounds.right) ||
      y < static_cast<float>(m_bounds.top) || y > static_cast<float>(m_bounds.bottom)) {
    return false;
  }
  // Only the steps between listed points count: an open polygon never closes its walk.
  int winding = 0;
  int quadrant = QuadrantOf(x, y, m_points[0]);
  for (std::size_t i = 1; i < m_points.size(); ++i) {
    const int next = QuadrantOf(x, y, m_points[i]);
    winding += QuadrantStep(x, y, m_points[i - 1], m_points[i], quadrant, next);
    quadrant = next;
  }
  return winding == 4 || winding == -4;
}

bool CPolygon2D::ContainsPointWithMargin(float x, float y, float margin) const
{
  if (x < static_cast<float>(m_bounds.left) - margin || x > static_cast<float>(m_bounds.right) + margin ||
      y < static_cast<float>(m_bounds.top) - margin || y > static_cast<float>(m_bounds.bottom) + margin) {
    return false;
  }
  if (ContainsPoint(x, y)) {
    return true;
  }
  float distance = 0.0f;
  return FindEdgeWithinRadius(SFloatPair{x, y}, margin, &distance) >= 0;
}

int CPolygon2D::FindNearestPoint(const SFloatPair& point, float* outSquaredDistance, int skippedIndex) const
{
  int nearest = -1;
  float best = kFarDistance;
  const std::uint32_t n = IsClosed() ? GetPointCount() - 1 : GetPointCount();
  for (std::uint32_t i = 0; i < n; ++i) {
    if (static_cast<int>(i) == skippedIndex) {
      continue;
    }
    const SFloatPair offset = Subtract(m_points[i], point);
    const float squared = Dot(offset, offset);
    if (squared < best) {
      best = squared;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest >= 0 && outSquaredDistance != nullptr) {
    *outSquaredDistance = best;
  }
  return nearest;
}

int CPolygon2D::FindEdgeWithinRadius(const SFloatPair& point, float radius, float* outDistance) const
{
  if (m_points.size() < 2) {
    return -1;
  }
  int nearest = -1;
  float best = kFarDistance;
  for (std::uint32_t i = 0; i < GetEdgeCount(); ++i) {
    const SEdge2D& edge = m_edges[i];
    const SFloatPair direction{-edge.normalY, edge.normalX};
    float distance = 0.0f;
    if (CircleTouchesSegment(m_points[i], direction, edge.length, point, radius, nullptr, &distance) &&
        distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest >= 0 && outDistance != nullptr) {
    *outDistance = best;
  }
  return nearest;
}

bool CPolygon2D::AnyPointInside(const CPolygon2D& other, const SFloatPair& ownOffset,
                                const SFloatPair& otherOffset) const
{
  for (std::uint32_t i = 0; i < GetPointCount(); ++i) {
    const SFloatPair local = Subtract(PlacedPoint(i, ownOffset), otherOffset);
    if (other.ContainsPoint(local.x, local.y)) {
      return true;
    }
  }
  return false;
}

bool CPolygon2D::AnyEdgesCross(const CPolygon2D& other, const SFloatPair& ownOffset,
                               const SFloatPair& otherOffset) const
{
  for (std::uint32_t i = 0; i < GetEdgeCount(); ++i) {
    const SFloatPair a0 = PlacedPoint(i, ownOffset);
    const SFloatPair a1 = PlacedPoint(i + 1, ownOffset);
    for (std::uint32_t j = 0; j < other.GetEdgeCount(); ++j) {
      const SFloatPair b0 = other.PlacedPoint(j, otherOffset);
      const SFloatPair b1 = other.PlacedPoint(j + 1, otherOffset);
      float x = 0.0f;
      float y = 0.0f;
      if (SamePoint(a0, b0) || IntersectSegments(&x, &y, a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y, true) == 1) {
        return true;
      }
    }
  }
  return false;
}

bool CPolygon2D::IntersectsAt(const CPolygon2D& other, const SFloatPair& ownOffset, const SFloatPair& otherOffset) const
{
  if (m_points.empty() || other.m_points.empty() ||
      !SweptBoundsOverlap(ownOffset, other, otherOffset, SFloatPair{0.0f, 0.0f})) {
    return false;
  }
  if (AnyPointInside(other, ownOffset, otherOffset) || other.AnyPointInside(*this, otherOffset, ownOffset)) {
    return true;
  }
  if (m_points.size() == 1) {
    return false;
  }
  return AnyEdgesCross(other, ownOffset, otherOffset);
}

bool CPolygon2D::SweptBoundsOverlap(const SFloatPair& ownPosition, const CPolygon2D& other,
                                    const SFloatPair& otherPosition, const SFloatPair& delta) const
{
  const SFloatPair start = Subtract(ownPosition, otherPosition);
  const SFloatPair end = AddPoint2D(start, delta);
  const auto placedLeft = [this](float x) { return RoundToInt(std::floor(static_cast<float>(m_bounds.left) + x)); };
  const auto placedTop = [this](float y) { return RoundToInt(std::floor(static_cast<float>(m_bounds.top) + y)); };
  const auto placedRight = [this](float x) { return RoundToInt(std::ceil(static_cast<float>(m_bounds.right) + x)); };
  const auto placedBottom = [this](float y) { return RoundToInt(std::ceil(static_cast<float>(m_bounds.bottom) + y)); };
  const int left = std::min(placedLeft(start.x), placedLeft(end.x)) - 1;
  const int top = std::min(placedTop(start.y), placedTop(end.y)) - 1;
  const int right = std::max(placedRight(start.x), placedRight(end.x)) + 1;
  const int bottom = std::max(placedBottom(start.y), placedBottom(end.y)) + 1;
  const CRect& target = other.m_bounds;
  return std::max(left, target.left) < std::min(right, target.right) &&
         std::max(top, target.top) < std::min(bottom, target.bottom);
}

// --- CPolygon2D: sweeps ---

bool CPolygon2D::SweepPointAgainstEdges(const SFloatPair& position, const SFloatPair& point, const CSegment2D& segment,
                                        CSweepHit& hit) const
{
  bool improved = false;
  for (std::uint32_t i = 0; i < GetEdgeCount(); ++i) {
    const SEdge2D& edge = m_edges[i];
    const SPlacedEdge placed{PlacedPoint(i, position), PlacedPoint(i + 1, position),
                             SFloatPair{edge.normalX, edge.normalY}, edge.length};
    if (!(Dot(placed.normal, segment.GetDirection()) < 0.0f) ||
        !CircleTouchesSegment(placed.first, placed.Along(), placed.length, point, segment.GetLength() + kContactRadius,
                              nullptr, nullptr)) {
      continue;
    }
    const float best = hit.fraction;
    SSweepCandidate candidate{};
    const bool found = ContactBeforeMoving(placed, point, segment, best, candidate) ||
                       (best > 0.0f && CrossingOfShiftedEdge(placed, point, segment, best, candidate)) ||
                       EntryIntoCorner(placed, point, segment, best, candidate);
    if (found && candidate.fraction < hit.fraction) {
      hit.fraction = candidate.fraction;
      hit.movement = candidate.movement;
      hit.normal = candidate.normal;
      hit.contact = AddPoint2D(point, candidate.movement);
      improved = true;
    }
  }
  return improved;
}

bool CPolygon2D::SweepPointsAgainst(const SFloatPair& ownPosition, const CPolygon2D& other,
                                    const SFloatPair& otherPosition, const CSegment2D& segment, CSweepHit& hit) const
{
  bool improved = false;
  const std::uint32_t n = IsClosed() ? GetPointCount() - 1 : GetPointCount();
  for (std::uint32_t i = 0; i < n; ++i) {
    improved = other.SweepPointAgainstEdges(otherPosition, PlacedPoint(i, ownPosition), segment, hit) || improved;
  }
  return improved;
}

bool CPolygon2D::SweepAgainst(const SFloatPair& ownPosition, const CPolygon2D& other, const SFloatPair& otherPosition,
                              const CSegment2D& segment, CSweepHit& hit) const
{
  if (!SweptBoundsOverlap(ownPosition, other, otherPosition, segment.GetDelta()) || m_points.empty() ||
      other.m_points.size() < 2 || !ObliqueBandMeets(*this, ownPosition, other, otherPosition, segment)) {
    return false;
  }
  bool improved = SweepPointsAgainst(ownPosition, other, otherPosition, segment, hit);
  // A contact before moving cannot be bettered by the other polygon's points.
  if (hit.fraction <= 0.0f) {
    return improved;
  }
  CSegment2D reversed(segment);
  reversed.SetDelta(SFloatPair{-segment.GetDelta().x, -segment.GetDelta().y});
  if (other.SweepPointsAgainst(otherPosition, *this, ownPosition, reversed, hit)) {
    // Found from the other side: turn the contact round to the mover's view.
    hit.normal = SFloatPair{-hit.normal.x, -hit.normal.y};
    hit.movement = SFloatPair{-hit.movement.x, -hit.movement.y};
    hit.contact = AddPoint2D(AddPoint2D(hit.contact, hit.normal), hit.movement);
    improved = true;
  }
  return improved;
}

// --- CPolygon2D: drawing ---

void CPolygon2D::Draw(CFrameInterface* frame, int x, int y, const CColor& color, bool showNumbers, int leftOut) const
{
  if (frame == nullptr || m_points.empty()) {
    return;
  }
  if (m_points.size() == 1) {
    const int px = RoundToInt(m_points[0].x) + x;
    const int py = RoundToInt(m_points[0].y) + y;
    frame->PutPixel(px, py, &color);
    frame->DrawRectOutline(CRect(px - 5, py - 5, px + 5, py + 5), &color);
    return;
  }
  const CFont* font = showNumbers && GetApplication() != nullptr ? GetApplication()->GetDebugFont() : nullptr;
  const std::int64_t drawnPoints = static_cast<std::int64_t>(m_points.size()) - std::max(leftOut, 0);
  const auto offsetX = static_cast<float>(x);
  const auto offsetY = static_cast<float>(y);
  for (std::uint32_t i = 0; static_cast<std::int64_t>(i) + 1 < drawnPoints; ++i) {
    const SFloatPair& from = m_points[i];
    const SFloatPair& to = m_points[i + 1];
    frame->DrawLineAntialiased(from.x + offsetX, from.y + offsetY, to.x + offsetX, to.y + offsetY, &color);
    if (font != nullptr) {
      const float half = static_cast<float>(font->GetHeight()) / 2.0f;
      const float labelX = from.x + offsetX + m_edges[i].normalX * half;
      const float labelY = from.y + offsetY + m_edges[i].normalY * half - half;
      font->DrawNumber(frame, RoundToInt(labelX), RoundToInt(labelY), static_cast<int>(i));
    }
  }
}

// --- CPolygonProperty ---

void WritePolygonBinary(const CPolygon2D& polygon, CFileHandle& file)
{
  file.Write(kPolygonTag, kPolygonTagSize);
  file.WriteInt8(kPolygonVersion);
  file.WriteInt32(static_cast<std::int32_t>(polygon.GetPointCount()));
  for (std::uint32_t i = 0; i < polygon.GetPointCount(); ++i) {
    WriteFloat32(file, polygon.GetPoint(i).x);
    WriteFloat32(file, polygon.GetPoint(i).y);
  }
}

namespace
{
// "x, y" read with strtof when "%f, %f" would read it alike: x ends at the
// comma and y at a comma, a blank or the end. Anything else (a number that
// scanf would go on reading, a blank before the comma) is left to sscanf.
bool ReadPlainPointPair(const char* text, float& x, float& y)
{
  char* end = nullptr;
  x = std::strtof(text, &end);
  if (end == text || *end != ',') {
    return false;
  }
  const char* second = end + 1;
  y = std::strtof(second, &end);
  return end != second && (*end == ',' || *end == '\0' || std::isspace(static_cast<unsigned char>(*end)) != 0);
}

// value as printf's "%g" writes it (six significant digits, the C locale's
// point), appended at out; the room left is always enough for one number.
char* AppendPrintfG(char* out, char* last, float value)
{
  return std::to_chars(out, last, static_cast<double>(value), std::chars_format::general, 6).ptr;
}
} // namespace

void ParsePolygonText(CPolygon2D& polygon, const char* text)
{
  polygon.Clear();
  if (text == nullptr) {
    return;
  }
  // Maps hold thousands of polygons: the pairs are read with strtof, and only
  // a pair that strtof reads differently from "%f, %f" goes through sscanf.
  std::vector<SFloatPair> points;
  const char* cursor = text;
  for (;;) {
    float x = 0.0f;
    float y = 0.0f;
    if (!ReadPlainPointPair(cursor, x, y) && std::sscanf(cursor, "%f, %f", &x, &y) != 2) {
      break;
    }
    points.push_back(SFloatPair{x, y});
    // Past the comma between x and y, then past the one after y.
    const char* comma = std::strchr(cursor, ',');
    comma = comma != nullptr ? std::strchr(comma + 1, ',') : nullptr;
    if (comma == nullptr) {
      break;
    }
    cursor = comma + 1;
  }
  polygon.AppendPoints(points.data(), points.size());
  // A lone point from a number with an exponent is taken for a misread value.
  if (polygon.GetPointCount() == 1 && std::strchr(text, 'e') != nullptr) {
    polygon.Clear();
  }
}

CPolygonProperty::CPolygonProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                                   const CPolygon2D* defaultPolygon)
    : CProperty(name, nullptr, access, size, flags), m_defaultPolygon(defaultPolygon)
{
}

CProperty* CPolygonProperty::Clone() const
{
  auto* clone = new CPolygonProperty(*this);
  clone->m_defaultPolygon = nullptr;
  return clone;
}

void CPolygonProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<CPolygon2D>(object).Assign(sourceDescriptor.FieldAs<CPolygon2D>(source));
}

void CPolygonProperty::SetDefault(void* object)
{
  CPolygon2D& polygon = FieldAs<CPolygon2D>(object);
  polygon.Clear();
  if (m_defaultPolygon != nullptr) {
    polygon.Assign(*m_defaultPolygon);
  }
}

void CPolygonProperty::ValueToText(void*, char* buffer)
{
  buffer[0] = '\0';
}

void CPolygonProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  ParsePolygonText(FieldAs<CPolygon2D>(object), text);
}

void CPolygonProperty::WriteText(void* object, CTextObjectFile& file)
{
  const CPolygon2D& polygon = FieldAs<CPolygon2D>(object);
  // The text of "%g, %g" pairs, written without printf: a saved map writes
  // thousands of points, and printf's parsing of its format was most of it.
  char pair[80];
  for (std::uint32_t i = 0; i < polygon.GetPointCount(); ++i) {
    char* end = pair;
    if (i != 0) {
      *end++ = ',';
      *end++ = ' ';
    }
    end = AppendPrintfG(end, pair + sizeof pair, polygon.GetPoint(i).x);
    *end++ = ',';
    *end++ = ' ';
    end = AppendPrintfG(end, pair + sizeof pair, polygon.GetPoint(i).y);
    *end = '\0';
    file.WriteText(pair);
  }
  file.WriteLine("");
}

void CPolygonProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  WritePolygonBinary(FieldAs<CPolygon2D>(object), file);
}

bool CPolygonProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  return FieldAs<CPolygon2D>(object).ReadBinary(file);
}

void CPolygonProperty::ConstructField(void* object)
{
  ::new (Field(object)) CPolygon2D();
}

void CPolygonProperty::DestroyField(void* object)
{
  FieldAs<CPolygon2D>(object).~CPolygon2D();
}

void* CPolygonProperty::AllocArray(uint32_t count) const
{
  return AllocatePropertyStorage(count, ElemSize());
}

void CPolygonProperty::FreeArray(void* storage) const
{
  FreePropertyStorage(storage);
}

void CPolygonProperty::MoveElem(void* destination, void* source) const
{
  auto& from = *static_cast<CPolygon2D*>(source);
  ::new (destination) CPolygon2D(std::move(from));
  from.~CPolygon2D();
}
