#pragma once
// CPolygon2D: a polygon of float points held inline (a model's "Bounds Poly"),
// and CPolygonProperty, the descriptor of such a field. It lives with the
// models that hold it. First versions: the points, their bounding box, and the
// text and binary forms; segments, sweeps and the other polygon operations
// come with the map layers.
//
// Text form: "x, y, x, y, ..." ("%f, %f" pairs). Binary form: the counted tag
// "POLY2D", a u32 point count, then per point f32 x and f32 y.

#include "core/Property.h"
#include "core/ScalarProperties.h"
#include "graphics/Rect.h"

#include <vector>

class CPolygon2D
{
public:
  // The bounding box moved by the offset, rounded to integers; empty (all
  // zero at the offset) without points.
  void GetBoundsAt(const SFloatPair& offset, CRect& out) const;
  std::vector<SFloatPair>& Points() { return m_points; }
  const std::vector<SFloatPair>& Points() const { return m_points; }

private:
  std::vector<SFloatPair> m_points;
};

class CPolygonProperty : public CProperty
{
public:
  CPolygonProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags);
  CProperty* Clone() const override { return new CPolygonProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
};
