/*
 * Hands the stored duration and envelope to the layer, which does the shaking from then on.
 */
#include "scripting/actions/view/ShakeScreenAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"

IMPLEMENT_PERSISTENT(CShakeScreenAction, 2.0f, CAction)

void CShakeScreenAction::DeclareProperties(CPropertyBuilder<CShakeScreenAction>& p)
{
  p.Float("Time to Shake", &CShakeScreenAction::m_timeToShake, 1.0f, 1, 0.0f, 10000000.0f).Unit("Seconds");
  p.LinkedEmbedded("Pixels To Shake", &CShakeScreenAction::m_pixelsToShake, "Start Value");
}

bool CShakeScreenAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  // Without a layer nothing shakes, yet the answer is still true.
  if (layer != nullptr) {
    layer->StartShake(m_timeToShake, m_pixelsToShake);
  }
  return true;
}
