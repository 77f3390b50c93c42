#include "ui/DrawClockTime.h"

#include "graphics/Font.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr long long kSecondsPerDay = 86400;
// Any time beyond this is shown as a wrapped day anyway; the cap keeps the
// conversion of huge or infinite floats defined.
constexpr double kLongestClockTime = 1.0e15;
} // namespace

long long ClockSeconds(float seconds)
{
  if (!(seconds > 0.0f)) {
    return 0; // negative, zero and NaN
  }
  const double capped = std::fmin(static_cast<double>(seconds), kLongestClockTime);
  long long whole = static_cast<long long>(capped);
  if (whole > kSecondsPerDay) {
    whole = (whole - 1) % kSecondsPerDay + 1;
  }
  return whole;
}

void DrawClockTime(CFrameInterface* target, const CFont* font, int x, int y, float seconds)
{
  if (target == nullptr || font == nullptr) {
    return;
  }
  const long long whole = ClockSeconds(seconds);
  const int parts[3] = {static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                        static_cast<int>(whole % 60)};
  // The widest pair of digits sets the cell; the first of equal widths wins.
  unsigned cellCode = '5';
  int cell = font->GetTextWidth("55", -1);
  for (const char* pair : {"22", "00"}) {
    const int width = font->GetTextWidth(pair, -1);
    if (width > cell) {
      cell = width;
      cellCode = static_cast<unsigned char>(pair[0]);
    }
  }
  const int colon = font->GetTextWidth(":", -1);
  int left = x;
  for (int i = 0; i < 3; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", parts[i]);
    font->DrawString(target, left, y, text, 0, cellCode);
    left += cell;
    if (i < 2) {
      font->DrawString(target, left, y, ":");
      left += colon;
    }
  }
}
