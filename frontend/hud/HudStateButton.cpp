/*
 * Keeps captions and fonts in two parallel lists, one entry per state, and draws the shown state's
 * caption over the base button's image. SetTextLayout has to come before AddState, since a font
 * index of -1 is resolved to the default at the moment the state is added.
 */
#include "frontend/hud/HudStateButton.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"

CHudStateButton::CHudStateButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint)
    : CHudImageButton(parent, caption, layoutPoint)
{
}

void CHudStateButton::SetTextLayout(const SIntPair* textPosition, int defaultFontIndex, int justification)
{
  m_textPosition = textPosition;
  m_defaultFont = defaultFontIndex;
  m_justification = justification;
}

void CHudStateButton::AddState(const char* caption, int fontIndex)
{
  m_captions.emplace_back(Translate(caption != nullptr ? caption : ""));
  m_fonts.push_back(fontIndex != -1 ? fontIndex : m_defaultFont);
}

void CHudStateButton::Draw(CFrameInterface* target)
{
  CHudImageButton::Draw(target);
  const int state = GetShownIndex();
  // The shown index comes from the image button, so it can lie past the captions; such a state
  // draws its image alone.
  if (target == nullptr || state < 0 || state >= GetStateCount()) {
    return;
  }
  CFontTable& fonts = GetFontTable();
  const int index = m_fonts[static_cast<std::size_t>(state)];
  CFont* font = index >= 0 && index < fonts.GetEntryCount() ? fonts.GetFont(index) : nullptr;
  const std::string& caption = m_captions[static_cast<std::size_t>(state)];
  if (font != nullptr && !caption.empty()) {
    const SIntPair position = m_textPosition != nullptr ? *m_textPosition : SIntPair{0, 0};
    font->DrawString(target, GetScrollX() + position.x, GetScrollY() + position.y, caption.c_str(), m_justification);
  }
}
