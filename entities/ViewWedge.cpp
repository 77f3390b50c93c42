#include "entities/ViewWedge.h"

#include "core/FastMath.h"

#include <algorithm>
#include <cmath>

float ViewWedgeDistanceAt(const CViewWedge& wedge, float angle)
{
  // Exact at the ends: the formula would only add the tables' error there.
  if (angle == wedge.startAngle) {
    return wedge.startDistance;
  }
  if (angle == wedge.endAngle) {
    return wedge.endDistance;
  }
  const float nearerEnd = angle - wedge.startAngle <= wedge.endAngle - angle ? wedge.startDistance : wedge.endDistance;
  const float d0 = wedge.startDistance;
  if (d0 == 0.0f) {
    return nearerEnd;
  }
  const float dot = wedge.start.x * wedge.direction.x + wedge.start.y * wedge.direction.y;
  const float cosine = std::clamp(-dot / d0, -1.0f, 1.0f);
  const float g = std::acos(cosine);
  const float sine = FastSin(kFastPi - g - (angle - wedge.startAngle));
  if (sine == 0.0f) {
    return nearerEnd;
  }
  return d0 * FastSin(g) / sine;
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
