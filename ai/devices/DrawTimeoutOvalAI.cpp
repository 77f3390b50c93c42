/*
 * Counts a part's remaining seconds down by the step of its updates and kills the part when they
 * run out, while debug drawing outlines an ellipse around the part's centre.
 */
#include "ai/devices/DrawTimeoutOvalAI.h"

#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CDrawTimeoutOvalAI, 1.0f, CLayerPartAI)

void CDrawTimeoutOvalAI::DeclareProperties(CPropertyBuilder<CDrawTimeoutOvalAI>& p)
{
  p.Float("Radius", &CDrawTimeoutOvalAI::m_radius, 100.0f);
  p.Float("Aspect Ratio", &CDrawTimeoutOvalAI::m_aspectRatio, 1.0f);
  p.Float("Seconds Left", &CDrawTimeoutOvalAI::m_secondsLeft, 1.0f);
}

void CDrawTimeoutOvalAI::Update(CLayerPart* owner, float step)
{
  if (m_secondsLeft < 0.0f) {
    return;
  }
  m_secondsLeft -= step;
  // With 0.02 seconds left, a step of 0.05 leaves -0.03, so the part dies in this update.
  if (m_secondsLeft <= 0.0f && owner != nullptr) {
    owner->Die();
  }
}

void CDrawTimeoutOvalAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  DrawEllipse(frame, centre, m_radius, m_aspectRatio, CColor(255, 100, 100, 255));
}
