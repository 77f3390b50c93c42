/*
 * Shows one message at a time and counts it down: ShowMessage stores the text and refills the
 * time, Update spends it, and Draw wraps whatever text is left.
 */
#include "frontend/panels/SelectionMessageWindow.h"

#include "core/ScalarProperties.h"
#include "graphics/Font.h"

namespace
{
constexpr const char* kMessageFont = "Orvane Small Red";
} // namespace

CSelectionMessageWindow::CSelectionMessageWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position)
    : CJLayoutWindow(parent)
{
  SetLayoutRefs(size, position);
  if (CFont* font = GetFontTable().FindFont(kMessageFont)) {
    SetFont(font);
  }
}

void CSelectionMessageWindow::ShowMessage(const char* text)
{
  m_text = text != nullptr ? text : "";
  m_timeLeft = kMessageSeconds;
}

void CSelectionMessageWindow::Update(float seconds)
{
  CJLayoutWindow::Update(seconds);
  m_timeLeft -= seconds;
  // At exactly 0 the message still shows. Below 0 the text is emptied on each update, with no
  // further effect until ShowMessage refills the time.
  if (m_timeLeft < 0.0f) {
    m_text = "";
  }
}

void CSelectionMessageWindow::Draw(CFrameInterface* target)
{
  CJLayoutWindow::Draw(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr || m_text.IsEmpty()) {
    return;
  }
  const int width = GetSizeRef() != nullptr ? GetSizeRef()->x : GetWidth();
  font->DrawWrapped(target, 0, 0, m_text.GetText(), width, kLineGap);
}
