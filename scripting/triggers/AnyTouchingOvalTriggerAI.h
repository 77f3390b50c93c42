#pragma once
// CAnyTouchingOvalTriggerAI: the any-touching trigger over an ellipse around
// its owner's centre, tested against the candidates' centres.

#include "scripting/triggers/AnyTouchingTriggerAI.h"

class CAnyTouchingOvalTriggerAI : public CAnyTouchingTriggerAI
{
  DECLARE_PERSISTENT(CAnyTouchingOvalTriggerAI)
public:
  CLayerPart* FindTouchingPart(CLayerPart* owner, CObjectPointerList& candidates) override;
  bool GetBounds(CLayerPart* owner, CRect& bounds, int& kind) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  void SetXRadius(float radius) { m_xRadius = radius; }
  // Stores the ratio and its inverse, the vertical scale of the test.
  void SetYXRatio(float ratio);

private:
  float m_xRadius = 30.0f;
  float m_yxRatio = 0.71276593f;
  // Not saved: made again from the ratio at the first test.
  float m_inverseRatio = 0.0f;
};

// The rectangle of the any- and every-touching ellipses (shape kind 3).
void AnyTouchingOvalBounds(CLayerPart* owner, float radius, float ratio, CRect& bounds);
