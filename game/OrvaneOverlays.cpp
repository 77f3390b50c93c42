// What the game draws over the playfield: the status text with its fade, the
// pulsing pause indicator, the selection box's colour and a client's exit
// countdown.

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "graphics/Frame.h"
#include "world/ScreenShotFile.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kStatusFadeSeconds = 2.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kLeaveSilence = 20.0f;
constexpr int kLongestCountdown = 10;
} // namespace

void COrvane::Render()
{
  CLayerGame::Render();
  // The key is asked after the base class has drawn, so the picture written holds the current
  // frame.
  if (GetKeyboardState().TakePressedWith(kGameScreenShotKey, 0)) {
    WriteScreenShotFile(*GetViewFrame());
  }
}

void COrvane::ShowStatusText(const char* text, float seconds)
{
  m_statusText = text != nullptr ? text : "";
  m_statusTime = seconds;
}

void COrvane::AdvanceStatusText(float seconds)
{
  if (m_statusTime <= 0.0f) {
    return;
  }
  // The step that uses up the time also clears the text and sets the time to exactly 0.
  m_statusTime -= seconds;
  if (m_statusTime <= 0.0f) {
    m_statusText.clear();
    m_statusTime = 0.0f;
  }
}

float COrvane::GetStatusTextAlpha(float remaining)
{
  // Full until 2 seconds remain, then falling evenly: 1 second left gives 0.5.
  return remaining > kStatusFadeSeconds ? 1.0f : remaining * (1.0f / kStatusFadeSeconds);
}

float COrvane::GetPauseIndicatorAlpha(float pulseClock)
{
  const float fraction = pulseClock - std::floor(pulseClock);
  // The sine is moved into 0.4 to 1.0, so the indicator never vanishes: a fraction of 0 gives 0.7,
  // 0.25 gives 1.0 and 0.75 gives 0.4.
  return (std::sin(kTwoPi * fraction) + 1.0f) * 0.3f + 0.4f;
}

int COrvane::GetPauseIndicatorFrame(float framesPerSecond, float pulseClock, int frameCount)
{
  if (frameCount <= 1) {
    return 0;
  }
  const long frame = std::lround(framesPerSecond * pulseClock);
  // Adding the count keeps a negative remainder in range: with 8 frames, 13 gives 5 and -3 also
  // gives 5.
  return static_cast<int>(((frame % frameCount) + frameCount) % frameCount);
}

int COrvane::GetSelectionBoxRed(unsigned drawing)
{
  // Runs from 15 to 255 in steps of 16, then starts over at the 17th drawing.
  return 16 * static_cast<int>(drawing % 16) + 15;
}

int COrvane::GetExitCountdown(float silence)
{
  // A silence of 15.5 gives 1 + 4 = 5; short silences are held at 10.
  return std::min(kLongestCountdown, 1 - static_cast<int>(std::trunc(silence - kLeaveSilence)));
}
