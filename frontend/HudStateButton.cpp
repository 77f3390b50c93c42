/*
 * Adds captions to the image button and steps through its states on a click. The checked state
 * indexes both the captions and the base class's images, so the two lists must be filled in the
 * same order.
 */
#include "frontend/HudStateButton.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"

CHudStateButton::CHudStateButton(CJWindow* parent, const char* name, int x, int y) : CHudImageButton(parent, name, x, y)
{
}

void CHudStateButton::AddState(const char* caption, int fontIndex)
{
  m_captions.push_back({caption != nullptr ? caption : "", fontIndex});
}

void CHudStateButton::SetTextLayout(int x, int y, int defaultFontIndex, int justification)
{
  m_textX = x;
  m_textY = y;
  m_defaultFont = defaultFontIndex;
  m_textJustification = justification;
}

void CHudStateButton::OnClick()
{
  // Captions set the number of states; without them the images do. With three states, a click in
  // state 2 makes next 3, which wraps to 0.
  const int count = GetStateCount() > 0 ? GetStateCount() : GetImageCount();
  if (count > 0) {
    const int next = GetChecked() + 1;
    SetChecked(next >= 0 && next < count ? next : 0);
  }
  CJPushButton::OnClick();
}

void CHudStateButton::DrawCaption(CFrameInterface* target)
{
  const int state = GetChecked();
  if (state < 0 || state >= GetStateCount()) {
    return;
  }
  const SState& shown = m_captions[static_cast<std::size_t>(state)];
  CFontTable& fonts = GetFontTable();
  // A negative index selects the default font; an index still outside the font table draws no
  // caption.
  const int index = shown.fontIndex >= 0 ? shown.fontIndex : m_defaultFont;
  CFont* font = index >= 0 && index < fonts.GetEntryCount() ? fonts.GetFont(index) : nullptr;
  if (font != nullptr && !shown.caption.empty()) {
    font->DrawString(target, GetScrollX() + m_textX, GetScrollY() + m_textY, Translate(shown.caption.c_str()),
                     m_textJustification);
  }
}
