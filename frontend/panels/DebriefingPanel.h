#pragma once
// CDebriefingPanel: a panel of the debriefing that fades in or out after a
// delay, with the fade sound once as the delay ends. Drawn with the opacity
// of its fade: nothing before it begins, whole once faded in, nothing once
// faded out.

#include "ui/JImageWindow.h"

class CDebriefingPanel : public CJImageWindow
{
public:
  enum EFadeDirection { FadeInward = 0, FadeOutward = 1 };
  static constexpr float kInitialFadeSeconds = 0.75f;

  // A fade in of 0.75 s without delay, active.
  CDebriefingPanel(CJWindow* parent, const char* image);

  // Stores the fade; the remaining time becomes duration + delay. The panel
  // keeps its active flag.
  virtual void StartFade(float duration, float delay, int direction);
  // A fade has ended.
  virtual void OnFadeDone(int /*direction*/) {}

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;

  // Only an active panel runs its fade.
  void SetFadeActive(bool active) { m_active = active; }
  bool IsFadeActive() const { return m_active; }
  // The opacity the panel draws with now, 0 to 1.
  float GetFadeOpacity() const;

private:
  float m_duration = kInitialFadeSeconds;
  float m_delay = 0.0f;
  float m_remaining = kInitialFadeSeconds;
  int m_direction = FadeInward;
  bool m_active = true;
};
