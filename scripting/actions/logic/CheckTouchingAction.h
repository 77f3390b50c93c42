#pragma once
// CCheckTouchingAction: a question for conditions: does the target's shape
// meet the shape of the part "Target Polygon" names (found on the target's
// map)?

#include "scripting/orvane/OrvaneTargetedAction.h"

class CCheckTouchingAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CCheckTouchingAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetPolygonName(const char* name) { m_polygonName.Set(name); }

private:
  COwnedText m_polygonName;
};
