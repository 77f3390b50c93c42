#include "kernel/map/ConeQuery.h"

#include "core/PtrList.h"
#include "core/ScalarProperties.h"
#include "kernel/map/SortList2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void ClipQueryToCone(CRect& area, const SFloatPair& centre, float radius, float yFactor, float facing, float halfAngle)
{
  // Bearings come from a table of a thousand steps (off by 0.0005 radian at
  // most): the sector is widened well past that, and the box past the
  // rounding of part bounds to whole pixels.
  constexpr double kAngleSlack = 0.01;
  constexpr double kPixelSlack = 3.0;
  constexpr double kPi = 3.14159265358979323846;
  const double half = static_cast<double>(halfAngle) + kAngleSlack;
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius) || !std::isfinite(yFactor) ||
      !std::isfinite(facing) || !std::isfinite(halfAngle) || radius < 0.0f || yFactor <= 0.0f || halfAngle < 0.0f ||
      half >= kPi || std::fabs(facing) > 2.0 * kPi) {
    return;
  }
  // The relative bearing is wrapped once into [-pi, pi]: for a facing within
  // two turns of zero that is the angle to the facing itself.
  const double r = radius;
  double minU = 0.0;
  double maxU = 0.0;
  double minV = 0.0;
  double maxV = 0.0;
  const auto include = [&](double angle) {
    const double u = r * std::cos(angle);
    const double v = r * std::sin(angle);
    minU = std::min(minU, u);
    maxU = std::max(maxU, u);
    minV = std::min(minV, v);
    maxV = std::max(maxV, v);
  };
  const double from = facing - half;
  const double to = facing + half;
  include(from);
  include(to);
  // Where the arc crosses an axis it reaches furthest along it.
  for (int quarter = -6; quarter <= 6; ++quarter) {
    const double axis = quarter * (kPi / 2.0);
    if (axis > from && axis < to) {
      include(axis);
    }
  }
  const double left = std::floor(centre.x + minU - kPixelSlack);
  const double right = std::ceil(centre.x + maxU + kPixelSlack);
  const double top = std::floor(centre.y + minV / yFactor - kPixelSlack);
  const double bottom = std::ceil(centre.y + maxV / yFactor + kPixelSlack);
  const CRect clipped(static_cast<std::int32_t>(std::max<double>(left, area.left)),
                      static_cast<std::int32_t>(std::max<double>(top, area.top)),
                      static_cast<std::int32_t>(std::min<double>(right, area.right)),
                      static_cast<std::int32_t>(std::min<double>(bottom, area.bottom)));
  if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
    area = clipped;
  }
}

bool QueryListsBefore(const CSortList2D& grid, const CRect& rect, const CLayerPart* first, const CLayerPart* second)
{
  if (!grid.HasCells()) {
    return false;
  }
  CRect cells = rect;
  grid.ClampRectToCells(cells);
  // The walk of a query: rows outer, columns inner, each cell in filing order.
  for (std::int32_t row = cells.top; row <= cells.bottom; ++row) {
    for (std::int32_t column = cells.left; column <= cells.right; ++column) {
      const CTypedPtrList<CLayerPart>& cell =
          grid.GetCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
      for (std::uint32_t i = 0; i < cell.GetCount(); ++i) {
        if (cell.GetAt(i) == first) {
          return true;
        }
        if (cell.GetAt(i) == second) {
          return false;
        }
      }
    }
  }
  return false;
}
