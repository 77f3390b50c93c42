// Credits: the bytes as "Credits.txt", read by the credits scroller and drawn
// at the moments that bring each of its lines through the visible area, then
// once past the end, when the pass starts again.

#include "FuzzHarness.h"

#include "kit/ui/PatternFont.h"

#include "core/Timing.h"
#include "frontend/panels/CreditsScroller.h"
#include "graphics/Frame.h"
#include "graphics/Rect.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr int kCreditsAreaWidth = 160;
constexpr int kCreditsAreaHeight = 96;
// Two lines a second.
constexpr std::uint32_t kMillisecondsPerLine = 500;

std::uint32_t g_creditsTicks = 0;

std::vector<std::string> CreditsSeeds()
{
  return {
      ReadDataFile("Credits.txt"),
      "/ comment\r\n_Red Heading\r\n+Green Heading\r\nRole:Name\r\n:Leading Colon\r\nA:B:C\r\n\r\n" +
          std::string(300, 'x') + "\rOnly CR\nOnly LF\n_\n+\n:\nLast line without an end",
  };
}

} // namespace

TAVREL_FUZZ_TARGET(credits, &CreditsSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Credits.txt", bytes);
  g_creditsTicks = 0;
  SetTickCountSource([] { return g_creditsTicks; });
  CPatternFont font(12);
  CCreditsScroller scroller("Credits.txt", &font);
  CFrame area;
  area.Create(kCreditsAreaWidth, kCreditsAreaHeight, 16);
  const CRect visible(0, 0, kCreditsAreaWidth, kCreditsAreaHeight);
  const int shown = std::max(1, kCreditsAreaHeight / scroller.GetLineHeight());
  // Each step moves the lines on by about a screenful.
  const int steps = (scroller.GetLineCount() + 2 * shown) / shown + 2;
  for (int step = 0; step < steps; ++step) {
    g_creditsTicks = static_cast<std::uint32_t>(step * shown) * kMillisecondsPerLine;
    area.Clear();
    scroller.Draw(&area, visible);
  }
  SetTickCountSource(nullptr);
}
