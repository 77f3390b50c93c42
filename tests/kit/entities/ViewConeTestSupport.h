#pragma once
// What the view-cone tests share: a wall part with a polygon shape, a layer
// with a view area at its middle, and the reading of a wedge list and a fan
// along a direction.

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/ViewConePolygon.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace ViewConeTest
{

constexpr std::uint32_t kWallFlags = LayerPartVisible | LayerPartCollideable | LayerPartActive | LayerPartFullHeight;
constexpr float kQuarterTurn = 6.2831855f / 4.0f;

// An obstacle: its shape's points are map points (the part lies at 0, 0).
class CViewWallPart : public CLayerPart
{
public:
  CViewWallPart(std::initializer_list<SFloatPair> points, bool closed, std::uint32_t flags)
  {
    for (const SFloatPair& point : points) {
      m_shape.InsertPoint(point.x, point.y, -1);
    }
    if (closed) {
      m_shape.Close();
    }
    AssignFlags(flags);
  }
  const CPolygon2D* GetShape() const override { return &m_shape; }
  bool GetBounds(CRect& bounds, int, int) override
  {
    m_shape.GetBoundsAt(SFloatPair{0.0f, 0.0f}, bounds);
    return true;
  }
  CClassInfo* GetClassInfo() const override { return CLayerPart::GetStaticClassInfo(); }

private:
  CPolygon2D m_shape;
};

// A map point from a point of the viewer's map distance space.
inline SFloatPair FromDistanceSpace(const SFloatPair& centre, float x, float y)
{
  return {centre.x + x, centre.y + y * CLayerPart::kInverseVerticalFactor};
}

// A 1000 x 1000 layer with a view area at (500, 500) facing along +x.
struct SViewConeScene {
  static constexpr SFloatPair kCentre{500.0f, 500.0f};

  SViewConeScene()
  {
    InitMathTables();
    layer.GetRecord().SetSize(1000, 1000);
    EXPECT_TRUE(layer.GetRecord().GetParts().SetSize(1000, 1000));
    area = new CEntityAnimatedViewArea();
    area->SetPosition(kCentre.x, kCentre.y);
    area->SetFlags(LayerPartActive | LayerPartVisible);
    EXPECT_TRUE(layer.AddPart(area));
  }

  CViewWallPart* AddWall(std::initializer_list<SFloatPair> points, bool closed = false,
                         std::uint32_t flags = kWallFlags)
  {
    auto* wall = new CViewWallPart(points, closed, flags);
    EXPECT_TRUE(layer.AddPart(wall));
    return wall;
  }

  void Recompute(float distance, float angle, float facing = 0.0f, float segments = 40.0f)
  {
    area->SetViewCone(distance, angle);
    area->SetAnglePerSegment(segments);
    area->SetFacingAngle(facing);
    area->UpdatePlacement();
    area->Recompute();
  }

  CLayer layer;
  CEntityAnimatedViewArea* area = nullptr;
};

// The distance of the listed wedge at the angle; -1 where none lies.
inline float DistanceAt(const CViewWedgeList& list, float angle)
{
  for (const CViewWedge* wedge = list.GetFirst(); wedge != nullptr; wedge = wedge->next) {
    if (wedge->startAngle <= angle && angle <= wedge->endAngle) {
      return ViewWedgeDistanceAt(*wedge, angle);
    }
  }
  return -1.0f;
}

// How far the fan reaches along the direction from the viewer's centre, in
// map distance space, and whether what it covers along the ray has a gap.
struct SFanReach {
  double reach = 0.0;
  bool crack = false;
};

inline SFanReach FanReachAlong(const CEntityAnimatedViewArea& area, const SFloatPair& centre, double angle)
{
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i < area.GetFanCount(); ++i) {
    const CViewConePolygon& triangle = area.GetFanPolygon(i);
    double x[3];
    double y[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = triangle.GetPoints()[k].x / 16.0 - centre.x;
      y[k] = (triangle.GetPoints()[k].y / 16.0 - centre.y) * static_cast<double>(CLayerPart::kVerticalFactor);
    }
    // The ray's interval inside the triangle, clipped edge by edge.
    double low = 0.0;
    double high = 1.0e9;
    const double winding = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (winding == 0.0) {
      continue;
    }
    for (int k = 0; k < 3 && low <= high; ++k) {
      const int n = (k + 1) % 3;
      const double ex = x[n] - x[k];
      const double ey = y[n] - y[k];
      // Inside when the cross product has the triangle's winding sign.
      const double base = (ex * (0.0 - y[k]) - ey * (0.0 - x[k])) * (winding > 0 ? 1 : -1);
      const double slope = (ex * dy - ey * dx) * (winding > 0 ? 1 : -1);
      if (slope == 0.0) {
        if (base < 0.0) {
          high = -1.0;
        }
      } else if (slope > 0.0) {
        low = std::max(low, -base / slope);
      } else {
        high = std::min(high, -base / slope);
      }
    }
    if (low <= high) {
      spans.emplace_back(low, high);
    }
  }
  std::sort(spans.begin(), spans.end());
  SFanReach result;
  constexpr double kGap = 0.25;
  for (const auto& [low, high] : spans) {
    if (low > result.reach + kGap) {
      result.crack = true;
      break;
    }
    result.reach = std::max(result.reach, high);
  }
  return result;
}

} // namespace ViewConeTest
