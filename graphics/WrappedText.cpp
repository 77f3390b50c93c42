/*
 * Keeps the lines of the last wrapped text and wraps again only when the request differs. Draw
 * gets its lines through Wrap, so both share the same single entry.
 */
#include "graphics/WrappedText.h"

#include "graphics/Font.h"

const std::vector<std::string>& CWrappedText::Wrap(const CFont* font, const char* text, int width)
{
  const char* wanted = text != nullptr ? text : "";
  // The font is compared by address, the text by content; a null text counts as empty.
  if (!m_valid || font != m_font || width != m_width || m_text != wanted) {
    m_font = font;
    m_text = wanted;
    m_width = width;
    m_valid = true;
    if (font != nullptr) {
      font->WrapLines(wanted, width, m_lines);
    } else {
      m_lines.clear();
    }
  }
  // The reference stays good only until the next call that wraps afresh.
  return m_lines;
}

void CWrappedText::Draw(const CFont* font, CFrameInterface* target, int x, int y, const char* text, int width, int gap,
                        int justification)
{
  if (font == nullptr || target == nullptr) {
    return;
  }
  int lineY = y;
  for (const std::string& line : Wrap(font, text, width)) {
    font->DrawString(target, x, lineY, line.c_str(), justification);
    lineY += font->GetHeight() + gap;
  }
}
