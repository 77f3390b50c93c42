/*
 * Runs the capture of a new input from the button's own drawing: a click starts it, draws poll it,
 * and the draw that sees it end may tell the parent.
 */
#include "ui/BindButton.h"

#include "core/Timing.h"

namespace
{
constexpr std::uint32_t kBindBlinkBit = 1u << 9;
} // namespace

CBindButton::CBindButton(CJWindow* parent, const char* caption) : CJPushButton(parent, caption) {}

void CBindButton::Draw(CFrameInterface* target)
{
  if (m_capture.IsCapturing()) {
    bool restored = false;
    if (m_capture.Poll(*this, restored)) {
      SetChecked(0);
      if (!restored) {
        NotifyParent(kBindingChangedCode);
      }
    } else {
      SetChecked((GetTickCount() & kBindBlinkBit) != 0 ? 1 : 0);
    }
  }
  CJPushButton::Draw(target);
}

bool CBindButton::KeyDown(int code)
{
  if (CJPushButton::KeyDown(code)) {
    return true;
  }
  return m_capture.ClearOnKey(code);
}

void CBindButton::OnClick()
{
  // Without a mapper nothing starts, and the base class's click handling is left out too.
  if (m_capture.Start(*this)) {
    CJPushButton::OnClick();
  }
}
