/*
 * Turns hundredths of a decibel into linear gains and keeps settings within their limits.
 */
#include "platform/AudioVolume.h"

#include <algorithm>
#include <cmath>

float VolumeToGain(int volume)
{
  if (volume <= kSilentAudioVolume) {
    return 0.0f;
  }
  // Since 2000 units are a factor of ten, -2000 gives 0.1.
  return static_cast<float>(std::pow(10.0, std::min(volume, kMaxAudioVolume) / 2000.0));
}

int ClampVolume(int volume)
{
  return std::clamp(volume, kMinAudioVolume, kMaxAudioVolume);
}

int ClampPan(int pan)
{
  return std::clamp(pan, kMinAudioPan, kMaxAudioPan);
}

int ClampFrequency(int hertz)
{
  return std::clamp(hertz, kMinAudioFrequency, kMaxAudioFrequency);
}
