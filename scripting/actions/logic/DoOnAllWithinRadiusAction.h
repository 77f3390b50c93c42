#pragma once
// CDoOnAllWithinRadiusAction: the area is an ellipse around the centre part's
// centre, "Radius" wide and "Radius" x "Y To X Ratio" high (the map counts
// vertical distances larger). A ratio of 0 or less makes an area without
// height: only parts level with the centre count.

#include "scripting/actions/logic/DoOnAllInsideAction.h"

class CDoOnAllWithinRadiusAction : public CDoOnAllInsideAction
{
  DECLARE_PERSISTENT(CDoOnAllWithinRadiusAction)
public:
  CDoOnAllWithinRadiusAction() { ResetProperties(); }
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  int GetQueryArea(CRect& area, CLayerPart* centre) override;
  bool IsInside(CLayerPart* part, CLayerPart* centre) override;

  void SetRadius(float radius, float yToXRatio)
  {
    m_radius = radius;
    m_yToXRatio = yToXRatio;
  }

private:
  float m_radius = 0.0f;
  float m_yToXRatio = 0.0f;
};
