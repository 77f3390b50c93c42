#pragma once
// CAudioDecoyInfoRenderer: the generic info bar plus a sound panel: a green
// wave drawn inside the panel's frame "Info Bar/Audio Decoy"/"Sound
// Background", four smooth periods drifting at rest, ten noisy periods right
// after the decoy is used, calming down over the agitation's two seconds.

#include "frontend/orvane/GenericInfoRenderer.h"

class CFrame;

class CAudioDecoyInfoRenderer : public CGenericInfoRenderer
{
  DECLARE_PERSISTENT(CAudioDecoyInfoRenderer)
public:
  static constexpr float kAgitationSeconds = 2.0f;

  CAudioDecoyInfoRenderer();

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Update(float seconds) override;
  void OnItemUsed(CLayerPart* owner) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  void SetSoundBackgroundPos(SIntPair position) { m_soundBackgroundPos = position; }
  float GetRemainingAgitation() const { return m_remainingAgitation; }

private:
  // Looked up at each use: the interface table owns the frame and may
  // unload it while the definition holding this renderer lives on.
  static CFrame* Panel();
  void DrawWave(CFrameInterface* target, int left, int top, int width, int height);

  SIntPair m_soundBackgroundPos{0, 0};
  float m_waveTime = 0.0f;
  float m_remainingAgitation = 0.0f;
  float m_agitationLength = kAgitationSeconds;
};
