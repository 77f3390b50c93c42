#pragma once
// The ray-casting reference of a view cone: the edges the cone accepts
// (facing the viewer and reaching into the cone) and the chords of its far
// arc, as segments of the viewer's map distance space; for a direction,
// the nearest of them along the ray, in double precision.

#include "core/FastMath.h"
#include "entities/EntityAnimatedViewArea.h"
#include "graphics/Polygon2D.h"

#include <cmath>
#include <limits>
#include <vector>

namespace ViewConeTest
{

struct SReferenceSegment {
  double x1, y1, x2, y2;
};

class CViewConeReference
{
public:
  // The area's cone must have been recomputed (its angles are read).
  CViewConeReference(const CEntityAnimatedViewArea& area, const SFloatPair& centre,
                     const std::vector<CLayerPart*>& obstacles)
  {
    for (CLayerPart* part : obstacles) {
      AddAcceptedEdges(area, centre, *part);
    }
    AddChords(area);
  }

  struct SHit {
    double distance = std::numeric_limits<double>::infinity();
    // The sine between the ray and the segment it meets (1 head on).
    double sine = 1.0;
  };

  // The nearest segment along the ray at the angle; infinity when none.
  double DistanceAlong(double angle) const { return HitAlong(angle).distance; }

  SHit HitAlong(double angle) const
  {
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    SHit nearest;
    for (const SReferenceSegment& s : m_segments) {
      const double ex = s.x2 - s.x1;
      const double ey = s.y2 - s.y1;
      const double denominator = dx * ey - dy * ex;
      if (denominator == 0.0) {
        continue;
      }
      const double t = (s.x1 * ey - s.y1 * ex) / denominator;
      const double u = (s.x1 * dy - s.y1 * dx) / denominator;
      if (t >= 0.0 && u >= 0.0 && u <= 1.0 && t < nearest.distance) {
        nearest.distance = t;
        nearest.sine = std::fabs(denominator) / std::sqrt(ex * ex + ey * ey);
      }
    }
    return nearest;
  }

  const std::vector<SReferenceSegment>& GetSegments() const { return m_segments; }

private:
  void AddAcceptedEdges(const CEntityAnimatedViewArea& area, const SFloatPair& centre, CLayerPart& part)
  {
    const CPolygon2D* shape = part.GetShape();
    if (shape == nullptr) {
      return;
    }
    SFloatPair centroid;
    SFloatPair partCentre;
    shape->GetCentroid(centroid);
    part.GetCenter(partCentre);
    for (std::uint32_t j = 0; j + 1 < shape->GetPointCount(); ++j) {
      const SFloatPair p{shape->GetPoint(j).x - centroid.x + partCentre.x - centre.x,
                         shape->GetPoint(j).y - centroid.y + partCentre.y - centre.y};
      const SFloatPair q{shape->GetPoint(j + 1).x - centroid.x + partCentre.x - centre.x,
                         shape->GetPoint(j + 1).y - centroid.y + partCentre.y - centre.y};
      const SEdge2D& edge = shape->GetEdge(j);
      if (p.x * edge.normalX + p.y * edge.normalY >= 0.0f) {
        continue;
      }
      const SFloatPair p1{p.x, p.y * CLayerPart::kVerticalFactor};
      const SFloatPair p2{q.x, q.y * CLayerPart::kVerticalFactor};
      float a1 = 0.0f;
      float a2 = 0.0f;
      if (area.EdgeTouchesCone(p1, p2, a1, a2)) {
        m_segments.push_back({p1.x, p1.y, p2.x, p2.y});
      }
    }
  }

  void AddChords(const CEntityAnimatedViewArea& area)
  {
    const float d = area.GetViewDistance();
    const float start = area.GetConeStart();
    const int chords = static_cast<int>(area.GetViewAngle() / (kFastTwoPi / area.GetAnglePerSegment())) + 1;
    const float step = (area.GetConeEnd() - start) / static_cast<float>(chords);
    float angle = start;
    SFloatPair from{FastCos(start) * d, FastSin(start) * d};
    for (int i = 1; i <= chords; ++i) {
      angle += step;
      const SFloatPair to{FastCos(angle) * d, FastSin(angle) * d};
      m_segments.push_back({from.x, from.y, to.x, to.y});
      from = to;
    }
  }

  std::vector<SReferenceSegment> m_segments;
};

} // namespace ViewConeTest
