#pragma once
// CAnyTouchingPolygonTriggerAI: the any-touching trigger over its owner's own shape.

#include "scripting/triggers/AnyTouchingTriggerAI.h"

class CAnyTouchingPolygonTriggerAI : public CAnyTouchingTriggerAI
{
  DECLARE_PERSISTENT(CAnyTouchingPolygonTriggerAI)
public:
  CLayerPart* FindTouchingPart(CLayerPart* owner, CObjectPointerList& candidates) override;
  bool GetBounds(CLayerPart* owner, CRect& bounds, int& kind) override;
};
