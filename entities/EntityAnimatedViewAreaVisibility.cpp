// The visible region of a view area: every obstacle edge that faces the
// viewer and every chord of the cone's far arc becomes a wedge of the
// angle-sorted list, which keeps only the nearest segment for each
// direction; the wedges then become a fan of triangles. The geometry is done
// relative to the viewer in map distance coordinates (y x 1.4029851), where
// the cone is a circular sector.

#include "entities/EntityAnimatedViewArea.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/TempList.h"
#include "entities/ViewConePolygon.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"

#include <cmath>

namespace
{

// Stands in for a missing neighbour in the fan. As long as real distances stay below it, the
// "nearer than this wedge" tests fail at both ends of the list, and so the null neighbour is not
// dereferenced.
constexpr float kNoNeighbourDistance = 100000000.0f;
constexpr std::uint32_t kOccluderFlags = LayerPartVisible | LayerPartCollideable | LayerPartActive;
constexpr std::uint32_t kOccluderHeights = LayerPartHalfHeight | LayerPartFullHeight;

float Length(const SFloatPair& point)
{
  return std::sqrt(point.x * point.x + point.y * point.y);
}

SFloatPair ToDistanceSpace(const SFloatPair& offset)
{
  return {offset.x, offset.y * CLayerPart::kVerticalFactor};
}

// Tests the edge against one straight side of the cone, a segment from the viewer (the origin) out
// to the view distance. An edge that meets the side's line beyond that distance does not count.
bool CrossesSide(const SFloatPair& p1, const SFloatPair& p2, float distance, float angle)
{
  SFloatPair side{distance, 0.0f};
  RotatePoint2D(side, angle);
  float x = 0.0f;
  float y = 0.0f;
  return IntersectSegments(&x, &y, p1.x, p1.y, p2.x, p2.y, 0.0f, 0.0f, side.x, side.y, true) == 1;
}

} // namespace

// Rebuilds the wedges and then the fan. The cone's angles must be stored before the occluders are
// gathered, because EdgeTouchesCone and AngleOf read the members. With facing 1.0 and a view angle
// of 0.5 the cone runs from 0.75 to 1.25. A distance of zero or less leaves the list empty, so
// BuildFan then also drops the old triangles.
void CEntityAnimatedViewArea::Recompute()
{
  m_wedges.FreeAll();
  SFloatPair centre;
  GetCenter(centre);
  const float d = m_viewDistance;
  if (d > 0.0f) {
    const float facing = GetNormalizedFacing();
    m_coneStart = facing - m_viewAngle / 2.0f;
    m_coneEnd = facing + m_viewAngle / 2.0f;
    m_wedges.SetCone(m_coneStart, m_coneEnd, d);
    GatherOccluders(centre, m_relativeBounds, m_coneStart, m_coneEnd);
    InsertArc(m_coneStart, m_coneEnd);
  }
  BuildFan(centre);
}

void CEntityAnimatedViewArea::GatherOccluders(const SFloatPair& centre, const CRect& relativeBounds, float start,
                                              float end)
{
  CLayer* layer = GetLayer();
  if (layer == nullptr) {
    return;
  }
  // The relative bounds are whole pixels, so only the query area uses a rounded centre; the edges
  // below are placed with the exact one.
  const int cx = static_cast<int>(std::nearbyint(centre.x));
  const int cy = static_cast<int>(std::nearbyint(centre.y));
  const CRect area(relativeBounds.left + cx, relativeBounds.top + cy, relativeBounds.right + cx,
                   relativeBounds.bottom + cy);
  CTempList parts;
  BorrowTempList(parts);
  layer->QueryParts(*parts, &area, ShapeKindShape, kOccluderFlags, 0, kOccluderHeights);
  CLayerPart* watched = GetWatchedPart();
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    // The watched part stands at the viewer's position and would block its own view, so it is left
    // out. A shape with fewer than two points has no edge to offer.
    const CPolygon2D* shape = part != nullptr && part != watched ? part->GetShape() : nullptr;
    if (shape == nullptr || shape->GetPointCount() < 2) {
      continue;
    }
    SFloatPair centroid;
    SFloatPair partCentre;
    shape->GetCentroid(centroid);
    part->GetCenter(partCentre);
    // Moves the shape so that its centroid falls on the part's centre, and expresses the result
    // relative to the viewer.
    const SFloatPair shift{partCentre.x - centroid.x - centre.x, partCentre.y - centroid.y - centre.y};
    bool previousFaced = false;
    float previousDistance = 0.0f;
    for (std::uint32_t j = 0; j + 1 < shape->GetPointCount() && j < shape->GetEdgeCount(); ++j) {
      const SFloatPair& point = shape->GetPoint(j);
      const SFloatPair p{point.x + shift.x, point.y + shift.y};
      const SEdge2D& edge = shape->GetEdge(j);
      // Tested before the vertical scaling, because the normals belong to the unscaled shape. For
      // p = (10, 0) a normal of (-1, 0) gives -10 and the edge is kept; (1, 0) gives 10 and it is
      // skipped, as is an edge seen exactly end-on.
      if (p.x * edge.normalX + p.y * edge.normalY >= 0.0f) {
        previousFaced = false;
        continue;
      }
      const SFloatPair& next = shape->GetPoint(j + 1);
      const SFloatPair p1 = ToDistanceSpace(p);
      const SFloatPair p2 = ToDistanceSpace({next.x + shift.x, next.y + shift.y});
      SFloatPair u{p2.x - p1.x, p2.y - p1.y};
      Normalize2D(u);
      // Neighbouring edges share a corner, so the last edge's end distance is this one's start
      // distance. After a skipped edge there is no such value and the length is computed.
      const float d1 = previousFaced ? previousDistance : Length(p1);
      const float d2 = Length(p2);
      // Recorded before the cone test, so the distance can be reused even when this edge lies
      // outside the cone.
      previousFaced = true;
      previousDistance = d2;
      float a1 = 0.0f;
      float a2 = 0.0f;
      if (EdgeTouchesCone(p1, p2, a1, a2)) {
        AddEdge(p1, p2, u, a1, a2, d1, d2, start, end);
      }
    }
  }
  ReturnTempList(parts);
}

bool CEntityAnimatedViewArea::EdgeTouchesCone(const SFloatPair& p1, const SFloatPair& p2, float& a1, float& a2) const
{
  a1 = AngleOf(p1);
  a2 = AngleOf(p2);
  const float d = m_viewDistance;
  auto inside = [this, d](const SFloatPair& p, float angle) {
    return p.x * p.x + p.y * p.y <= d * d && m_coneStart <= angle && angle <= m_coneEnd;
  };
  // One end within the sector is enough. Otherwise the edge may still pass through with both ends
  // outside, which the two side tests find.
  if (inside(p1, a1) || inside(p2, a2)) {
    return true;
  }
  return CrossesSide(p1, p2, d, m_coneStart) || CrossesSide(p1, p2, d, m_coneEnd);
}

// Closes the view at its full distance with chords that go through AddEdge like obstacle edges, so
// nearer edges win over them.
void CEntityAnimatedViewArea::InsertArc(float start, float end)
{
  const float d = m_viewDistance;
  // Despite its name, m_anglePerSegment counts the chords of a full turn. With 40 and a view angle
  // of 1.0, a chord may span 0.157, 1.0 / 0.157 truncates to 6, and 7 chords of about 0.143
  // result. The added one keeps the divisor below from being zero for a very narrow cone.
  const int chords = static_cast<int>(m_viewAngle / (kTwoPi / m_anglePerSegment)) + 1;
  const float step = (end - start) / static_cast<float>(chords);
  SFloatPair from{FastCos(start) * d, FastSin(start) * d};
  float angle = start;
  for (int i = 1; i <= chords; ++i) {
    angle += step;
    const SFloatPair to{FastCos(angle) * d, FastSin(angle) * d};
    SFloatPair u{to.x - from.x, to.y - from.y};
    Normalize2D(u);
    AddEdge(from, to, u, angle - step, angle, d, d, start, end);
    from = to;
  }
}

void CEntityAnimatedViewArea::AddEdge(const SFloatPair& p1, const SFloatPair& p2, const SFloatPair& u, float a1,
                                      float a2, float d1, float d2, float coneStart, float coneEnd)
{
  // An edge that does not pass behind the viewer spans at most half a turn, so a larger difference
  // means its angles lie on both sides of the back.
  if (std::fabs(a2 - a1) > kFastPi) {
    AddEdgeAcrossTheBack(p1, p2, u, a1, a2, d1, d2, coneStart, coneEnd);
    return;
  }
  CViewWedge* wedge = m_wedges.TakeRecord();
  // A wedge runs from the lower angle to the higher. An edge with a1 = 0.5 and a2 = 0.2 is stored
  // from 0.2 to 0.5, with its ends and distances swapped and its direction reversed to match.
  if (a1 < a2) {
    *wedge = CViewWedge{p1, p2, u, a1, a2, d1, d2};
  } else {
    *wedge = CViewWedge{p2, p1, {-u.x, -u.y}, a2, a1, d2, d1};
  }
  // The record came from the list's own store, so a wedge that is clipped away entirely must be
  // handed back; otherwise Insert takes it.
  if (!m_wedges.ClipToCone(*wedge, coneStart, coneEnd)) {
    m_wedges.FreeRecord(wedge);
    return;
  }
  m_wedges.Insert(wedge);
}

// Angles are taken within half a turn of the cone's middle, so an edge that
// passes behind the viewer would seem to sweep the long way round, through
// the cone. It is cut where it crosses the ray opposite the middle, and each
// piece keeps its own side's angles.
void CEntityAnimatedViewArea::AddEdgeAcrossTheBack(const SFloatPair& p1, const SFloatPair& p2, const SFloatPair& u,
                                                   float a1, float a2, float d1, float d2, float coneStart,
                                                   float coneEnd)
{
  const float middle = coneStart + (coneEnd - coneStart) / 2.0f;
  // No point of the edge is farther from the viewer than its farther end, so this ray is long
  // enough to reach it: with distances 3 and 4 it is 14 long.
  SFloatPair behind{-2.0f * (d1 + d2), 0.0f};
  RotatePoint2D(behind, middle);
  SFloatPair cut;
  if (IntersectSegments(&cut.x, &cut.y, p1.x, p1.y, p2.x, p2.y, 0.0f, 0.0f, behind.x, behind.y, true) != 1) {
    return;
  }
  const float distance = Length(cut);
  // The end of lower angle meets the back at middle - pi, the other at middle + pi.
  const float lowBack = middle - kFastPi;
  const float highBack = middle + kFastPi;
  // With the middle at 0, a1 = -3.0 and a2 = 3.0, the pieces run from -3.0 to about -3.14 and from
  // about 3.14 to 3.0. Each spans less than half a turn, so AddEdge does not come back here.
  if (a1 < a2) {
    AddEdge(p1, cut, u, a1, lowBack, d1, distance, coneStart, coneEnd);
    AddEdge(cut, p2, u, highBack, a2, distance, d2, coneStart, coneEnd);
  } else {
    AddEdge(p1, cut, u, a1, highBack, d1, distance, coneStart, coneEnd);
    AddEdge(cut, p2, u, lowBack, a2, distance, d2, coneStart, coneEnd);
  }
}

// The split triangles share their corners with the neighbouring wedges, so
// the filled area is the union of the wedges' triangles without cracks.
template <class Visit> void CEntityAnimatedViewArea::ForEachFanTriangle(const SFloatPair& centre, Visit visit) const
{
  // Undoes the vertical scaling of the distance space and adds the viewer's position.
  auto onScreen = [&centre](const SFloatPair& p) {
    return SFloatPair{p.x + centre.x, p.y * kInverseVerticalFactor + centre.y};
  };
  for (const CViewWedge* wedge = m_wedges.GetFirst(); wedge != nullptr; wedge = wedge->next) {
    SFloatPair s = onScreen(wedge->start);
    SFloatPair e = onScreen(wedge->end);
    const CViewWedge* previous = wedge->previous;
    const CViewWedge* next = wedge->next;
    // If the previous wedge ends at 50 and this one starts at 100, the nearer corner splits this
    // wedge's starting side. The outer piece is visited first and s moves to the near corner, so
    // the remaining triangle starts there.
    if ((previous != nullptr ? previous->endDistance : kNoNeighbourDistance) < wedge->startDistance) {
      const SFloatPair previousEnd = onScreen(previous->end);
      visit(previousEnd, s, e);
      s = previousEnd;
    }
    // Does the same on the ending side and relies on s as the first split left it. A wedge
    // therefore yields one, two or three triangles.
    if ((next != nullptr ? next->startDistance : kNoNeighbourDistance) < wedge->endDistance) {
      const SFloatPair nextStart = onScreen(next->start);
      visit(nextStart, e, s);
      e = nextStart;
    }
    visit(centre, s, e);
  }
}

// Hands out the next pooled polygon and grows the pool only when all are in use. The polygons are
// held by pointer, so growth does not move those already handed out. Clear removes the points of
// the last use.
CViewConePolygon& CEntityAnimatedViewArea::TakeFanPolygon()
{
  if (m_fanCount == m_fan.size()) {
    m_fan.push_back(std::make_unique<CViewConePolygon>());
  }
  CViewConePolygon& polygon = *m_fan[m_fanCount++];
  polygon.Clear();
  return polygon;
}

// Resetting the count frees the whole pool for reuse without deleting a polygon. The corners are
// stored with the centre already added, so a fan built at one position does not follow the area
// when it moves.
void CEntityAnimatedViewArea::BuildFan(const SFloatPair& centre)
{
  m_fanCount = 0;
  ForEachFanTriangle(centre, [this](const SFloatPair& a, const SFloatPair& b, const SFloatPair& c) {
    CViewConePolygon& triangle = TakeFanPolygon();
    triangle.AddPoint(a.x, a.y);
    triangle.AddPoint(b.x, b.y);
    triangle.AddPoint(c.x, c.y);
  });
}

// Walks the wedges again instead of reading the stored fan, so it shows the last computed region
// around the present centre. The inner sides of the triangles are drawn too.
void CEntityAnimatedViewArea::DrawDebug(CFrameInterface* frame)
{
  CEntityAnimated::DrawDebug(frame);
  if (frame == nullptr) {
    return;
  }
  const CColor white(255, 255, 255, 255);
  SFloatPair centre;
  GetCenter(centre);
  ForEachFanTriangle(centre, [frame, &white](const SFloatPair& a, const SFloatPair& b, const SFloatPair& c) {
    frame->DrawLinePointsAntialiased(a.x, a.y, b.x, b.y, &white);
    frame->DrawLinePointsAntialiased(b.x, b.y, c.x, c.y, &white);
    frame->DrawLinePointsAntialiased(a.x, a.y, c.x, c.y, &white);
  });
}
