#pragma once
// CTouchingOvalTriggerAI: a touching trigger whose area is an ellipse around
// the owner's centre, tested against the candidates' centres. Old maps name
// the class "CProximitySwitchAI".

#include "scripting/triggers/TouchingTriggerAI.h"

class CTouchingOvalTriggerAI : public CTouchingTriggerAI
{
  DECLARE_PERSISTENT(CTouchingOvalTriggerAI)
public:
  void TestParts(CLayerPart* owner, CObjectPointerList& candidates) override;
  int GetBounds(CLayerPart* owner, CRect& bounds) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  float GetXRadius() const { return m_xRadius; }
  void SetXRadius(float radius) { m_xRadius = radius; }
  float GetYXRatio() const { return m_yxRatio; }
  // Stores the ratio and its inverse, the vertical scale of the test.
  void SetYXRatio(float ratio);
  float GetInverseRatio() const { return m_inverseRatio; }

private:
  float m_xRadius = 30.0f;
  float m_yxRatio = 0.71276593f;
  float m_inverseRatio = 0.0f;
};
