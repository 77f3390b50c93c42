#pragma once
// CShakeScreenAction: shakes the views of the layer it runs on for "Time to
// Shake" seconds by the length its envelope gives; running it again
// restarts the shake with its values.

#include "kernel/Action.h"
#include "kernel/Envelope.h"

class CShakeScreenAction : public CAction
{
  DECLARE_PERSISTENT(CShakeScreenAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetTimeToShake(float seconds) { m_timeToShake = seconds; }
  CLengthEnvelope& GetPixelsToShake() { return m_pixelsToShake; }

private:
  float m_timeToShake = 1.0f;
  CLengthEnvelope m_pixelsToShake;
};
