#pragma once
// CDoOnAllTouchingPolygonAction: the area is the centre part's own shape;
// a part is inside when its shape meets it. Old files name the class
// "CDoOnAllTouchingPolygon".

#include "scripting/actions/logic/DoOnAllInsideAction.h"

class CDoOnAllTouchingPolygonAction : public CDoOnAllInsideAction
{
  DECLARE_PERSISTENT(CDoOnAllTouchingPolygonAction)
public:
  int GetQueryArea(CRect& area, CLayerPart* centre) override;
  bool IsInside(CLayerPart* part, CLayerPart* centre) override;
};
