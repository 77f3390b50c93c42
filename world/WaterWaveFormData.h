#pragma once
// CWaterWaveFormData: one cosine wave of a water warp (registered
// "CWaterWaveFormData", version 1). Its table holds "Num Waves" whole periods
// over 128 entries, entry i = round(amplitude x cos(2 pi i waves / 128));
// the warp shifts rows or columns by entries taken at a phase that runs at
// "Pixels Per Second".

#include "core/PersistentObject.h"

#include <cstdint>

class CWaterWaveFormData : public CPersistentObject
{
  DECLARE_PERSISTENT(CWaterWaveFormData)
public:
  static constexpr int kTableSize = 128;

  CWaterWaveFormData();
  // The table follows the defaults.
  void ResetProperties() override;

  void SetNumWaves(std::uint32_t waves);
  void SetAmplitude(float amplitude);
  void SetPixelsPerSecond(float pixelsPerSecond);
  void Set(std::uint32_t waves, float amplitude, float pixelsPerSecond);

  std::uint32_t GetNumWaves() const { return m_numWaves; }
  float GetAmplitude() const { return m_amplitude; }
  float GetPixelsPerSecond() const { return m_pixelsPerSecond; }
  // Entry index AND 127: every index wraps.
  int GetEntry(std::int64_t index) const { return m_table[index & (kTableSize - 1)]; }
  // round(game time x pixels per second); 0 for a time that gives no number.
  std::int64_t GetPhase(float gameTime) const;

private:
  void RebuildTable();

  float m_amplitude = 2.0f;
  float m_pixelsPerSecond = 15.0f;
  std::uint32_t m_numWaves = 4;
  std::int32_t m_table[kTableSize] = {};
  std::int32_t m_spare = 0;
};
