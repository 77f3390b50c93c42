#pragma once
// The polygon rasteriser: convex polygons in 28.4 fixed point, clipped to the
// frame's bounds (Sutherland-Hodgman), cut into a fan of triangles from the
// first point and scan-converted with exact integer edge stepping and a
// top-left rule, so that triangles sharing an edge cover each pixel once.
// Six fills: black, half brightness, blue, green and red tints, and a texture
// tiled from the frame's origin. 8- and 16-bit frames; other depths are left
// alone. Into a span buffer frame in deferred mode the spans are tested
// against its coverage (opaque fills claim what they reach) and pushed onto
// the deferred draw stack.

#include <cstdint>
#include <vector>

class CFrameInterface;

struct SRasterPoint {
  std::int32_t x; // 28.4: value x 16
  std::int32_t y;
};

enum ERasterFill : std::int32_t {
  RasterFillBlack = 0,
  RasterFillHalf = 1,
  RasterFillBlueTint = 2,
  RasterFillGreenTint = 3,
  RasterFillRedTint = 4,
  RasterFillTexture = 5,
};

class CRasterPolygon
{
public:
  // Rebuilds the 8-bit colour tables from the game palette and records
  // whether the vector routines are used.
  CRasterPolygon();
  virtual ~CRasterPolygon();

  // Grows the point array to n, keeping the points; never shrinks.
  virtual void Reserve(std::uint32_t n);

  // A point in pixels, kept as (x x 16, y x 16) truncated toward zero.
  void AddPoint(float x, float y);
  void SetPoints(const std::vector<std::pair<float, float>>& points);
  void Clear() { m_points.clear(); }
  void PushPoint(std::int32_t x, std::int32_t y) { m_points.push_back({x, y}); }

  std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_points.size()); }
  const SRasterPoint* GetPoints() const { return m_points.data(); }

  std::int32_t fillType = RasterFillBlack;
  CFrameInterface* texture = nullptr; // fill 5; not owned
  bool useMmx = false;

protected:
  std::vector<SRasterPoint> m_points;
};

// The edge stepper: a pixel row's x is the exact edge position rounded up.
struct SRasterEdge {
  std::int32_t x;
  std::int64_t error;
  std::int64_t denominator; // 16 x dy
  std::int32_t step;
  std::int64_t stepError;
  std::int32_t row;
  std::int32_t rows;
};
void SetupEdge(SRasterEdge& edge, const SRasterPoint& a, const SRasterPoint& b);
void StepEdge(SRasterEdge& edge);

// The polygon clipped to rect (pixels): the polygon itself when no point lies
// outside, else one of two static clip polygons.
const CRasterPolygon& ClipPolygonToRect(const CRasterPolygon& polygon, int left, int top, int right, int bottom);

void RasterizePolygon(const CRasterPolygon& polygon, CFrameInterface* frame);

// The span fills (exposed so that tests compare the plain and vector forms).
namespace RasterFills
{
void Tint16(std::uint16_t* pixels, std::uint32_t count, std::int32_t fill, bool mmx);
void Half16(std::uint16_t* pixels, std::uint32_t count);
} // namespace RasterFills
