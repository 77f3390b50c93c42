#pragma once
// CTouchingPolygonTriggerAI: a touching trigger whose area is the owner's own
// shape. Its owner takes part in no collision, so parts walk across it. Old
// maps name the class "CTouchingPolyongTriggerAI".

#include "scripting/triggers/TouchingTriggerAI.h"

class CColor;

class CTouchingPolygonTriggerAI : public CTouchingTriggerAI
{
  DECLARE_PERSISTENT(CTouchingPolygonTriggerAI)
public:
  void TestParts(CLayerPart* owner, CObjectPointerList& candidates) override;
  int GetBounds(CLayerPart* owner, CRect& bounds) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;
};

// Whether the candidate's shape at its place overlaps the owner's shape at
// the owner's shape origin; false when either has no shape.
bool PartShapesOverlap(const CLayerPart* owner, const CLayerPart* candidate);
// The owner's shape drawn at its origin, edges only.
void DrawPartShape(CLayerPart* owner, CFrameInterface* frame, const CColor& colour);
