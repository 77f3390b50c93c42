#pragma once
// CFreeRangePoly: a layer part whose whole shape is a free polygon in map
// coordinates (registered "CFreeRangePoly", version 3): an area placed on a
// map, drawn by nothing, that AI regions and way-point areas derive from.
// Its position is the polygon's first point and its shape origin (0, 0), so
// moving the part moves every point.

#include "graphics/Polygon2D.h"
#include "kernel/LayerPart.h"

class CFreeRangePoly : public CLayerPart
{
  DECLARE_PERSISTENT(CFreeRangePoly)
public:
  void Draw(CSortedPartList*, CSortedPartList*, const CRect&, int, int*) override {}
  // A polygon is loaded with the map on every machine: it sends nothing.
  bool WriteNetState(CNetPacket&, bool) override { return false; }
  bool ReadNetState(CNetPacket&) override { return true; }
  // Brings an out-of-date placement up to date.
  void DrawDebug(CFrameInterface* frame) override;
  void Update(float step) override;
  // Kinds 0 to 5: the polygon's bounding box; kind 4 the 1 x 1 box at its
  // centroid. False for other kinds.
  bool GetBounds(CRect& bounds, int kind, int extra) override;
  // Inside a closed polygon; within 4 pixels of an edge of an open one.
  bool HitTest(int x, int y, int kind) override;
  void SetPosition(float x, float y) override;
  void GetPosition(SFloatPair& position) const override;
  float GetX() const override;
  float GetY() const override;
  int GetXInt() const override;
  int GetYInt() const override;
  const CPolygon2D* GetShape() const override { return &m_polygon; }
  void GetShapeOrigin(SFloatPair& origin) const override { origin = SFloatPair{0.0f, 0.0f}; }
  // Placement follows the flags that decide filing and baking.
  void SetFlags(std::uint32_t bits) override;
  void ClearFlags(std::uint32_t bits) override;
  void AssignFlags(std::uint32_t word) override;
  const char* GetDescription() const override { return "Polygon"; }
  // Re-files the part in its layer's grid and refreshes the terrain under it.
  void UpdatePlacement() override;

  const CPolygon2D& GetPolygon() const { return m_polygon; }
  // Replaces the shape (a resize); the terrain under the old shape is
  // refreshed as well as under the new.
  void SetPolygon(const CPolygon2D& polygon);

protected:
  CPolygon2D m_polygon;
};
