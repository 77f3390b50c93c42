#include "frontend/widgets/TimeLabel.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr double kSecondsPerDay = 86400.0;
} // namespace

std::string FormatPlayTime(float seconds)
{
  // A damaged or endless time must not overflow the whole seconds; the wrap
  // leaves only the time of day anyway.
  double whole = std::isfinite(seconds) && seconds > 0.0f ? std::trunc(static_cast<double>(seconds)) : 0.0;
  if (whole > kSecondsPerDay) {
    whole = std::fmod(whole - 1.0, kSecondsPerDay) + 1.0;
  }
  const int s = static_cast<int>(whole);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", s / 3600, (s / 60) % 60, s % 60);
  return text;
}

void CTimeLabel::SetTime(float seconds)
{
  SetText(seconds < 0.0f ? "" : FormatPlayTime(seconds).c_str());
}
