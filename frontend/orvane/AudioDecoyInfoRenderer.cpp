/*
 * Adds a moving sound wave to the generic info bar. Using the item starts an agitation timer,
 * Update runs it down and moves the wave along, and DrawWave turns the fraction of time left into
 * the number of periods and the strength of the noise. The base class updates and draws first, so
 * the wave and its panel land on top of the generic content.
 */
#include "frontend/orvane/AudioDecoyInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_PERSISTENT(CAudioDecoyInfoRenderer, 1.0f, CGenericInfoRenderer)

namespace
{
constexpr const char* kPanelGroup = "Info Bar/Audio Decoy";
constexpr const char* kPanelName = "Sound Background";
// The wave sits inside the panel's border.
constexpr int kPanelBorder = 4;
constexpr float kDriftPerSecond = 5.0f;
constexpr float kRestPeriods = 4.0f;
constexpr float kAgitatedExtraPeriods = 6.0f;
// Noise and wave together reach at most 0.375 + 0.125, half the height, to either side of the
// middle line. Raising one share means lowering the other, or the curve leaves the panel.
constexpr float kNoiseShare = 0.375f;
constexpr float kWaveShare = 0.125f;
} // namespace

void CAudioDecoyInfoRenderer::DeclareProperties(CPropertyBuilder<CAudioDecoyInfoRenderer>& p)
{
  p.Point("Sound Background Pos", &CAudioDecoyInfoRenderer::m_soundBackgroundPos);
}

CAudioDecoyInfoRenderer::CAudioDecoyInfoRenderer()
{
  ResetProperties();
}

CFrame* CAudioDecoyInfoRenderer::Panel()
{
  return FindInterfaceFrame(kPanelGroup, kPanelName);
}

void CAudioDecoyInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  CGenericInfoRenderer::Attach(bar, definition);
}

void CAudioDecoyInfoRenderer::Detach(CInfoBarWindow*, const COrvaneInventoryItemDefinition*) {}

void CAudioDecoyInfoRenderer::Update(float seconds)
{
  CGenericInfoRenderer::Update(seconds);
  m_waveTime += seconds;
  m_remainingAgitation = std::max(0.0f, m_remainingAgitation - seconds);
}

void CAudioDecoyInfoRenderer::OnItemUsed(CLayerPart*)
{
  // Another use restarts the time at its full length instead of adding to it. Both fields are set
  // together so that their ratio starts at 1.
  m_remainingAgitation = kAgitationSeconds;
  m_agitationLength = kAgitationSeconds;
}

void CAudioDecoyInfoRenderer::DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                                             const COrvaneInventoryItemDefinition* definition, SIntPair point)
{
  CGenericInfoRenderer::DrawForeground(bar, target, definition, point);
  CFrame* panel = Panel();
  if (target == nullptr || panel == nullptr) {
    return;
  }
  const int x = point.x + m_soundBackgroundPos.x;
  const int y = point.y + m_soundBackgroundPos.y;
  // Drawn before the panel's frame, which then goes over the wave. The border comes off both
  // sides, so a 60 pixel wide panel gets a 52 pixel wave.
  DrawWave(target, x + kPanelBorder, y + kPanelBorder, panel->GetWidth() - 2 * kPanelBorder,
           panel->GetHeight() - 2 * kPanelBorder);
  // Interface frames load as packed runs, which the interface blitter draws.
  target->DrawFrame(panel, x, y, &GetWindowResources().GetInterfaceBlitter());
}

void CAudioDecoyInfoRenderer::DrawWave(CFrameInterface* target, int left, int top, int width, int height)
{
  if (width <= 0 || height <= 0) {
    return;
  }
  const CColor green(0, 255, 0, 255);
  const float h = static_cast<float>(height);
  const float agitation = m_agitationLength > 0.0f ? m_remainingAgitation / m_agitationLength : 0.0f;
  const float periods = agitation * kAgitatedExtraPeriods + kRestPeriods;
  // With 1 of the 2 seconds left the agitation is 0.5, which gives 7 periods and an envelope of
  // cos(pi/4), about 0.71. At rest the envelope is about 0, so the noise vanishes and only the
  // smooth wave remains.
  const float envelope = std::cos((1.0f - agitation) * std::numbers::pi_v<float> / 2.0f);
  CRandom& random = GetSharedFloatRandom();
  for (int i = 0; i < width; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(width);
    const float noise = random.RandomFloat(-kNoiseShare * h, kNoiseShare * h);
    const float wave = std::sin(m_waveTime * kDriftPerSecond + 2.0f * std::numbers::pi_v<float> * f * periods);
    // The sine of pi * f is 0 at the left edge and close to 0 at the right, so the noise is
    // strongest in the middle and fades towards both ends. The smooth wave is not tapered.
    const float y = static_cast<float>(top) + h / 2.0f + std::sin(std::numbers::pi_v<float> * f) * envelope * noise +
                    wave * h * kWaveShare;
    target->PutPixel(left + i, RoundToInt(y), &green);
  }
}
