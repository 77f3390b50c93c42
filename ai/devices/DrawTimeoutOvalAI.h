#pragma once
// CDrawTimeoutOvalAI: kills its part once a number of seconds have passed
// (a negative count never runs down) and, in debug drawing, shows the oval
// the part stands for.

#include "kernel/LayerPartAI.h"

class CDrawTimeoutOvalAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CDrawTimeoutOvalAI)
public:
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  float GetSecondsLeft() const { return m_secondsLeft; }
  void SetSecondsLeft(float seconds) { m_secondsLeft = seconds; }

private:
  float m_radius = 100.0f;
  float m_aspectRatio = 1.0f;
  float m_secondsLeft = 1.0f;
};
