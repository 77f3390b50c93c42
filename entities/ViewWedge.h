#pragma once
// CViewWedge: one record of a view cone's visibility list, an angular
// interval around the viewer with the straight segment that is nearest in
// it. Points are relative to the viewer in map distance coordinates (a
// vertical offset counts 1.4029851 times), so the cone is a circular sector.

#include "core/ScalarProperties.h"

struct CViewWedge {
  SFloatPair start{0.0f, 0.0f};
  SFloatPair end{0.0f, 0.0f};
  // Unit direction of the segment from start to end.
  SFloatPair direction{0.0f, 0.0f};
  // Radians; start < end once the wedge is made.
  float startAngle = 0.0f;
  float endAngle = 0.0f;
  float startDistance = 0.0f;
  float endDistance = 0.0f;
  CViewWedge* next = nullptr;
  CViewWedge* previous = nullptr;

  float Span() const { return endAngle - startAngle; }
};

// The distance from the viewer to the wedge's segment line along the ray at
// the angle. Where there is no answer (a start on the viewer, a ray parallel
// to the line) the stored distance of the nearer end in angle is taken.
float ViewWedgeDistanceAt(const CViewWedge& wedge, float angle);

// Rotates the point about the viewer by the angle (table sine and cosine).
void RotatePoint2D(SFloatPair& point, float angle);

// The angle of a point around the viewer, within half a turn of the cone's
// middle, so that the angles of one cone need no wrapping.
float ViewConeAngleOf(const SFloatPair& point, float coneStart, float coneEnd);
