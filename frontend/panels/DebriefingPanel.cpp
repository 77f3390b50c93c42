/*
 * Counts down delay plus duration in Update and turns what is left into the opacity Draw uses.
 * StartFade does not activate the panel, so a fade after a finished one also needs SetFadeActive.
 */
#include "frontend/panels/DebriefingPanel.h"

#include "frontend/widgets/DrawingOpacity.h"
#include "sound/SoundBank.h"

namespace
{
constexpr const char* kFadeSound = "Interface/Mission Debrief Fade.ogg";
} // namespace

CDebriefingPanel::CDebriefingPanel(CJWindow* parent, const char* image)
    : CJImageWindow(parent, nullptr, "Debriefing", image)
{
}

void CDebriefingPanel::StartFade(float duration, float delay, int direction)
{
  m_duration = duration;
  m_delay = delay;
  m_direction = direction;
  m_remaining = duration + delay;
}

void CDebriefingPanel::Update(float seconds)
{
  if (m_active) {
    const float before = m_remaining;
    m_remaining -= seconds;
    // True only in the step that crosses from delay into fade; without a delay that is the first
    // step.
    if (before >= m_duration && m_remaining < m_duration) {
      GetSoundBank().PlaySound(kFadeSound);
    }
    if (m_remaining <= 0.0f) {
      m_remaining = 0.0f;
      // Cleared before the callback, so an override can activate a new fade there.
      m_active = false;
      OnFadeDone(m_direction);
    }
  }
  CJImageWindow::Update(seconds);
}

float CDebriefingPanel::GetFadeOpacity() const
{
  float done = 0.0f;
  if (m_remaining <= m_duration) {
    // With 0.3 of 0.75 seconds left, done is 0.6.
    done = m_duration > 0.0f ? 1.0f - m_remaining / m_duration : 1.0f;
  }
  return m_direction == FadeInward ? done : 1.0f - done;
}

void CDebriefingPanel::Draw(CFrameInterface* target)
{
  const CDrawingOpacity opacity(GetFadeOpacity());
  CJImageWindow::Draw(target);
}
