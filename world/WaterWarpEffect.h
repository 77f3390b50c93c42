#pragma once
// CWaterWarpEffect: the four waves of a water warp (registered
// "CWaterWarpEffect", version 1): two that shift columns (V1, V2) and two
// that shift rows (H1, H2). A new warp starts with the waves of calm water;
// "Show Grid" is kept for the editor.

#include "core/PersistentObject.h"
#include "world/WaterWaveFormData.h"

#include <cstdint>

class CWaterWarpEffect : public CPersistentObject
{
  DECLARE_PERSISTENT(CWaterWarpEffect)
public:
  CWaterWarpEffect();

  CWaterWaveFormData& GetV1Wave() { return m_v1Wave; }
  CWaterWaveFormData& GetV2Wave() { return m_v2Wave; }
  CWaterWaveFormData& GetH1Wave() { return m_h1Wave; }
  CWaterWaveFormData& GetH2Wave() { return m_h2Wave; }

protected:
  CWaterWaveFormData m_v1Wave;
  CWaterWaveFormData m_v2Wave;
  CWaterWaveFormData m_h1Wave;
  CWaterWaveFormData m_h2Wave;
  std::uint8_t m_showGrid = 0;
};
