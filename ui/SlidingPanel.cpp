/*
 * Slides a panel between two places by running m_time up to m_duration and back down to 0. Open
 * and ClosePanel only switch the state; Update moves the time and the window, and calls the hooks
 * at the ends.
 */
#include "ui/SlidingPanel.h"

#include "core/ScalarProperties.h"

#include <algorithm>
#include <cmath>

CSlidingPanel::CSlidingPanel(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName)
    : CJImageWindow(parent, name, imageFolder, imageName)
{
}

void CSlidingPanel::Open()
{
  if (m_state == StateClosed || m_state == StateClosing) {
    // m_time is kept, so a panel caught while closing rises again from where it is.
    SetState(StateOpening);
  }
}

void CSlidingPanel::ClosePanel()
{
  if (m_state == StateOpening || m_state == StateOpen) {
    SetState(StateClosing);
  }
}

void CSlidingPanel::Toggle()
{
  if (m_state == StateOpening || m_state == StateOpen) {
    ClosePanel();
  } else {
    Open();
  }
}

float CSlidingPanel::Fraction() const
{
  return m_duration > 0.0f ? m_time / m_duration : 1.0f;
}

void CSlidingPanel::PlaceAt(float fraction)
{
  const SIntPair* anchor = GetPositionRef();
  if (anchor == nullptr) {
    return;
  }
  const int rise = static_cast<int>(std::floor(fraction * static_cast<float>(GetHeight() - m_lip)));
  // For an anchor at 600, a height of 200 and a lip of 20, the top is at 580 closed, 490 halfway
  // and 400 open.
  MoveTo(anchor->x, anchor->y - rise - m_lip);
}

void CSlidingPanel::Update(float seconds)
{
  if (m_state == StateOpening) {
    m_time = std::min(m_time + seconds, m_duration);
    PlaceAt(Fraction());
    if (m_time >= m_duration) {
      // The state is set before the hook, so a hook that calls ClosePanel is not overwritten.
      SetState(StateOpen);
      OnOpened();
    }
  } else if (m_state == StateClosing) {
    m_time = seconds > m_time ? 0.0f : m_time - seconds;
    // A closed panel of no duration stands at fraction 0, not at the 1 of an empty slide.
    PlaceAt(m_time > 0.0f ? Fraction() : 0.0f);
    if (m_time <= 0.0f) {
      SetState(StateClosed);
      OnClosed();
    }
  }
  CJImageWindow::Update(seconds);
}

void CSlidingPanel::RefreshLayout()
{
  CJImageWindow::RefreshLayout();
  PlaceAt(m_state == StateClosed ? 0.0f : Fraction());
}
