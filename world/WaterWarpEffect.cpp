/*
 * Describes a water warp's properties, its four waves linked as embedded objects, and gives a new
 * warp its starting waves.
 */
#include "world/WaterWarpEffect.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CWaterWarpEffect, 1.0f, CPersistentObject)

void CWaterWarpEffect::DeclareProperties(CPropertyBuilder<CWaterWarpEffect>& p)
{
  p.LinkedEmbedded("V1 Wave", &CWaterWarpEffect::m_v1Wave, "Amplitude");
  p.LinkedEmbedded("V2 Wave", &CWaterWarpEffect::m_v2Wave, "Amplitude");
  p.LinkedEmbedded("H1 Wave", &CWaterWarpEffect::m_h1Wave, "Amplitude");
  p.LinkedEmbedded("H2 Wave", &CWaterWarpEffect::m_h2Wave, "Amplitude");
  p.Byte("Show Grid", &CWaterWarpEffect::m_showGrid, 0);
}

CWaterWarpEffect::CWaterWarpEffect()
{
  // Each pair sets a broad two-period wave against a smaller six-period one running the opposite
  // way.
  m_v1Wave.Set(2, 3.07f, 19.13f);
  m_v2Wave.Set(6, 1.33f, -37.0f);
  m_h1Wave.Set(2, 3.05f, 15.27f);
  m_h2Wave.Set(6, 1.1f, -29.33f);
}
