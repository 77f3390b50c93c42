#include "ui/JSlider.h"

#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "graphics/Rect.h"

#include <algorithm>

CJSlider::CJSlider(CJWindow* /*parent*/, int range, int step)
    : m_range(std::max(range, 0)), m_step(step != 0 ? step : (range + 10) / 20)
{
  SetWidth(kDefaultWidth);
  SetHeight(kHeight);
}

void CJSlider::SetValue(int value)
{
  m_value = std::clamp(value, 0, m_range);
}

void CJSlider::Slide(int value)
{
  if (!IsEnabled()) {
    return;
  }
  SetValue(value);
  NotifyParent(kNotifyValueChanged);
}

void CJSlider::StepBy(int steps)
{
  Slide(m_value + steps * m_step);
}

void CJSlider::Draw(CFrameInterface* target)
{
  if (target != nullptr && GetWidth() > 0) {
    const int x = GetScrollX();
    const int y = GetScrollY();
    const CColor track(64, 64, 96, 255);
    const CColor knob = IsEnabled() ? CColor(200, 200, 255, 255) : CColor(96, 96, 96, 255);
    target->FillRect(CRect(x, y + kHeight / 2 - 1, x + GetWidth(), y + kHeight / 2 + 1), &track);
    const int knobX = m_range > 0 ? x + (GetWidth() - 4) * m_value / m_range : x;
    target->FillRect(CRect(knobX, y, knobX + 4, y + kHeight), &knob);
  }
  CJWindow::Draw(target);
}
