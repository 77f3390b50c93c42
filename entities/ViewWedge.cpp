#include "entities/ViewWedge.h"

#include "core/FastMath.h"

#include <cmath>

float ViewWedgeDistanceAt(const CViewWedge& wedge, float angle)
{
  // Exact at the ends: the tables would only add their error there.
  if (angle == wedge.startAngle) {
    return wedge.startDistance;
  }
  if (angle == wedge.endAngle) {
    return wedge.endDistance;
  }
  const float nearerEnd = angle - wedge.startAngle <= wedge.endAngle - angle ? wedge.startDistance : wedge.endDistance;
  if (wedge.startDistance == 0.0f) {
    return nearerEnd;
  }
  // Where the ray meets the segment's line. The law of sines gives the same
  // distance, but through an arc cosine and two table sines whose error
  // grows without bound as the ray grazes the segment; this form keeps the
  // point on the line, at most the table's step off the angle.
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, angle);
  const SFloatPair& u = wedge.direction;
  const float across = cosine * u.y - sine * u.x;
  if (across == 0.0f) {
    return nearerEnd;
  }
  return (wedge.start.x * u.y - wedge.start.y * u.x) / across;
}

void RotatePoint2D(SFloatPair& point, float angle)
{
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, angle);
  const float x = point.x * cosine - point.y * sine;
  const float y = point.x * sine + point.y * cosine;
  point = {x, y};
}

float ViewConeAngleOf(const SFloatPair& point, float coneStart, float coneEnd)
{
  const float middle = coneStart + (coneEnd - coneStart) / 2.0f;
  SFloatPair turned = point;
  RotatePoint2D(turned, -middle);
  return FastAtan2(turned.y, turned.x) + middle;
}
