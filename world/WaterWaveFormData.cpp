/*
 * Turns a wave's count, amplitude and speed into a table of whole-number shifts and a phase into
 * it. Every setter ends by rebuilding the table, so readers can look entries up without computing
 * a cosine. Speed affects only the phase, which is worked out afresh from the game time.
 */
#include "world/WaterWaveFormData.h"

#include "core/PropertyBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_PERSISTENT(CWaterWaveFormData, 1.0f, CPersistentObject)

void CWaterWaveFormData::DeclareProperties(CPropertyBuilder<CWaterWaveFormData>& p)
{
  p.Unsigned("Num Waves", &CWaterWaveFormData::m_numWaves, 4).Setter(&CWaterWaveFormData::SetNumWaves);
  p.Float("Amplitude", &CWaterWaveFormData::m_amplitude, 2.0f, 1, 0.0f, 30.0f, 0.1f)
      .Setter(&CWaterWaveFormData::SetAmplitude);
  p.Float("Pixels Per Second", &CWaterWaveFormData::m_pixelsPerSecond, 15.0f, 1, -100.0f, 100.0f, 1.0f)
      .Setter(&CWaterWaveFormData::SetPixelsPerSecond);
}

CWaterWaveFormData::CWaterWaveFormData()
{
  RebuildTable();
}

void CWaterWaveFormData::ResetProperties()
{
  // The table is computed from the fields, so the base class must restore them first.
  CPersistentObject::ResetProperties();
  RebuildTable();
}

void CWaterWaveFormData::SetNumWaves(std::uint32_t waves)
{
  m_numWaves = waves;
  RebuildTable();
}

void CWaterWaveFormData::SetAmplitude(float amplitude)
{
  m_amplitude = amplitude;
  RebuildTable();
}

void CWaterWaveFormData::SetPixelsPerSecond(float pixelsPerSecond)
{
  m_pixelsPerSecond = pixelsPerSecond;
  RebuildTable();
}

void CWaterWaveFormData::Set(std::uint32_t waves, float amplitude, float pixelsPerSecond)
{
  m_numWaves = waves;
  m_amplitude = amplitude;
  m_pixelsPerSecond = pixelsPerSecond;
  RebuildTable();
}

void CWaterWaveFormData::RebuildTable()
{
  // The amplitude's range is editor metadata: a file may hold anything, and
  // a shift beyond an int, or NaN, has no meaning; every index wraps anyway.
  const double amplitude = std::isfinite(m_amplitude) ? std::clamp(static_cast<double>(m_amplitude), -1e6, 1e6) : 0.0;
  // With 2 waves and amplitude 3.07, entry 0 is 3, entry 16 is 0 and entry 32 is -3.
  for (int i = 0; i < kTableSize; ++i) {
    const double angle = 2.0 * std::numbers::pi * i * static_cast<double>(m_numWaves) / kTableSize;
    m_table[i] = static_cast<std::int32_t>(std::lround(amplitude * std::cos(angle)));
  }
}

std::int64_t CWaterWaveFormData::GetPhase(float gameTime) const
{
  const double phase = static_cast<double>(gameTime) * m_pixelsPerSecond;
  // The bound keeps llround within 64 bits; NaN fails the comparison too and gives 0. Time 2 at
  // speed 15 gives phase 30.
  return std::fabs(phase) < 9.0e15 ? std::llround(phase) : 0;
}
