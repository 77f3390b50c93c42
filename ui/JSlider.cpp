/*
 * Maps a whole-number position to a thumb's place along the width and back. GetThumbX turns the
 * value into pixels for drawing, the focus frame and the cursor; OnMouse does the reverse for a
 * press or drag. Mouse, keys and wheel each work out a position from 0 to LastValue and hand it to
 * SetValue, which stores it and notifies the parent of a change. The thumb's width and the margins
 * derive from the font height, so the font sets the proportions.
 */
#include "ui/JSlider.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TileBlitters.h"
#include "platform/KeyCodes.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kAllEdges = 15;
constexpr unsigned kLeftButton = 1;

int DefaultStep(unsigned count)
{
  // Rounds a twentieth of the count: 50 gives 3, while 5 gives 0 and is raised to 1. The sum is
  // made in 64 bits because adding 10 to a count near the unsigned limit would wrap.
  return std::max(static_cast<int>((static_cast<std::uint64_t>(count) + 10) / 20), 1);
}
} // namespace

CJSlider::CJSlider(CJWindow* parent, unsigned count, int step)
    : CJWindow(parent, "~Slider"), m_count(std::max(count, 1u)), m_step(step != 0 ? step : DefaultStep(count))
{
  SetTabStop(true);
  SetFramed(true);
  const int height = FontHeight();
  // Four fifths of the font height, divided first so that it stays a multiple of the unit Draw
  // uses, plus 2. A height of 12 gives 4 * 2 + 2 = 10 and a slider 22 high.
  const int border = 4 * (height / 5) + 2;
  const CFont* font = GetFont();
  const int textWidth = font != nullptr && GetText() != nullptr ? font->GetTextWidth(GetText(), -1) : 0;
  SetSize(textWidth + border, height + border);
}

int CJSlider::FontHeight() const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetHeight() : 0;
}

int CJSlider::Travel() const
{
  return GetWidth() - FontHeight() - 1;
}

int CJSlider::GetThumbWidth() const
{
  return FontHeight() + 1;
}

int CJSlider::GetThumbX() const
{
  const int travel = Travel();
  // A single position has a last value of 0, which must not reach the division below.
  if (m_count < 2 || travel <= 0) {
    return 0;
  }
  const std::int64_t last = LastValue();
  // Half the divisor is added to round to the nearest pixel. With a travel of 100 and a last value
  // of 3, value 2 gives (200 + 1) / 3 = 67. The product needs 64 bits on large counts.
  return static_cast<int>((static_cast<std::int64_t>(travel) * m_value + last / 2) / last);
}

// Stores the value as given, without a clamp, so callers must keep it within 0 and LastValue.
void CJSlider::SetValue(int value, bool quiet)
{
  const bool changed = value != m_value;
  m_value = value;
  if (changed && !quiet) {
    NotifyParent(kNotifyValueChanged);
  }
}

void CJSlider::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    CWindowResources& resources = GetWindowResources();
    const int x = GetScrollX();
    const int y = GetScrollY();
    const int unit = FontHeight() / 5;
    const int inset = 2 * unit + 1;
    const CFont* font = GetFont();
    DrawUiBevel(font, target, CRect(x, y + inset, x + GetWidth(), y + GetHeight() - inset), false, kAllEdges, false);
    const int grooveY = y + GetHeight() / 2;
    // The groove is two lines of one pixel, the upper in Shade80 and the lower in Shade200.
    const CRect groove(x + unit, grooveY, x + GetWidth() - unit + 1, grooveY + 1);
    target->RemapRect(groove, &resources.GetShade(CWindowResources::Shade80));
    target->RemapRect(CRect(groove.left, grooveY + 1, groove.right, grooveY + 2),
                      &resources.GetShade(CWindowResources::Shade200));
    const int thumbX = x + GetThumbX();
    const CRect thumb(thumbX, y, thumbX + GetThumbWidth(), y + GetHeight());
    CFrame* texture = GetTexture();
    if (!IsTransparent() && texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
      // Source and target are the same rectangle, so the pattern stays put while the thumb slides
      // over it.
      target->Blit(texture, thumb, thumb, &WrapTileBlitter());
    }
    DrawUiBevel(font, target, thumb, true, kAllEdges, false);
  }
  CJWindow::Draw(target);
}

void CJSlider::DrawFocusFrame(CFrameInterface* target, const CColor& color)
{
  if (target == nullptr) {
    return;
  }
  // Uses the slider's own rectangle, not the scroll origin that Draw starts from.
  const CRect& rect = GetRect();
  const int left = rect.left + GetThumbX();
  target->DrawRectOutline(CRect(left - 1, rect.top - 1, left + GetThumbWidth() + 1, rect.bottom + 1), &color);
}

bool CJSlider::OnMouse(SUiPoint point, SUiPoint /*movement*/, unsigned buttons, CSequence*& cursor)
{
  if ((buttons & kLeftButton) == 0) {
    return false;
  }
  const int travel = Travel();
  int value = 0;
  if (travel > 0) {
    // Taking off half the thumb centres it under the pointer. With a thumb of 13, a travel of 100
    // and a last value of 4, a point 56 pixels in gives 50, then (200 + 50) / 100 = 2, and
    // GetThumbX puts value 2 back at 50. Points beyond the ends are clamped.
    const std::int64_t along = point.x - GetThumbWidth() / 2 - GetScreenX();
    value = static_cast<int>(std::clamp<std::int64_t>((LastValue() * along + travel / 2) / travel, 0, LastValue()));
  }
  SetValue(value, false);
  cursor = GetUiCursor(kDragCursor);
  return true;
}

bool CJSlider::KeyDown(int code)
{
  int value = m_value;
  switch (code) {
  case KeyCharacter::Home:
    value = 0;
    break;
  case KeyCharacter::Left:
    // Compared before subtracting, so the value stops at 0.
    value = m_value > m_step ? m_value - m_step : 0;
    break;
  case KeyCharacter::Right:
    // The 64-bit sum cannot overflow. With a count of 10 and a step of 4, going right from 7 would
    // reach 11 and stops at 9.
    value = static_cast<std::int64_t>(m_value) + m_step < static_cast<std::int64_t>(m_count) ? m_value + m_step
                                                                                             : LastValue();
    break;
  case KeyCharacter::End:
    value = LastValue();
    break;
  default:
    return CJWindow::KeyDown(code);
  }
  SetValue(value, false);
  return true;
}

bool CJSlider::MouseWheel(int steps, SUiPoint /*point*/)
{
  // One event moves by one step, whatever its size; zero counts as left.
  return KeyDown(steps <= 0 ? KeyCharacter::Left : KeyCharacter::Right);
}

CSequence* CJSlider::GetCursor(SUiPoint point) const
{
  const int thumbX = GetThumbX();
  // Only x is tested, as the thumb takes the slider's full height.
  const bool onThumb = point.x >= thumbX && point.x < thumbX + GetThumbWidth();
  return GetUiCursor(onThumb ? kThumbCursor : kSliderCursor);
}
