#include "frontend/panels/TeamAnimation.h"

#include <cmath>

int LoopingFrameIndex(float rate, float seconds, int frameCount)
{
  if (frameCount <= 0) {
    return -1;
  }
  const double frame = std::nearbyint(static_cast<double>(rate) * static_cast<double>(seconds));
  // Far past any real run time the product no longer fits an integer: it wraps as a real number.
  const double wrapped = std::fmod(frame, static_cast<double>(frameCount));
  const int index = std::isfinite(wrapped) ? static_cast<int>(wrapped) : 0;
  return index < 0 ? index + frameCount : index;
}

float TeamMemberFrameRate(float rate, int entry, int count)
{
  const float spread = count > 0 ? 2.0f * static_cast<float>(entry) / static_cast<float>(count) : 0.0f;
  return spread + rate - 0.1f;
}
