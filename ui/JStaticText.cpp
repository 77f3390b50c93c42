/*
 * Measures a label's text to size the label, then draws it as one justified line or as stacked
 * left-aligned lines. SetText stores the text through the base, notes whether the stored text
 * holds a newline and sizes the label to match; drawing and hovering read that note. SetFont
 * measures again by running SetText with a copy of the current text.
 */
#include "ui/JStaticText.h"

#include "graphics/Font.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Text without a newline gives one line, and empty text one empty line. A trailing newline counts
// too: "a\nb\n" gives "a", "b" and an empty third line.
std::vector<std::string> SplitLines(const char* text)
{
  std::vector<std::string> lines;
  const char* start = text;
  while (const char* end = std::strchr(start, '\n')) {
    lines.emplace_back(start, end);
    start = end + 1;
  }
  lines.emplace_back(start);
  return lines;
}
} // namespace

CJStaticText::CJStaticText(CJWindow* parent, const char* text, bool translate) : CJWindow(parent, nullptr)
{
  SetTabStop(false);
  SetTranslate(translate);
  SetHeight(FontHeight() + 2 * GetTextMargin() + 2);
  SetText(text);
}

int CJStaticText::FontHeight() const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetHeight() : 0;
}

int CJStaticText::TextWidth(const char* text, int count) const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetTextWidth(text, count) : 0;
}

void CJStaticText::SetText(const char* text)
{
  CJWindow::SetText(text);
  const char* shown = GetText();
  const int margin = GetTextMargin();
  m_multiLine = shown != nullptr && std::strchr(shown, '\n') != nullptr;
  if (m_multiLine) {
    SizeToLines(shown);
    return;
  }
  const int width = TextWidth(shown != nullptr ? shown : "XXX", -1) + 2 * margin;
  if (GetWidth() < width) {
    SetWidth(width);
  }
}

void CJStaticText::SizeToLines(const char* text)
{
  const std::vector<std::string> lines = SplitLines(text);
  int widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, TextWidth(line.c_str(), static_cast<int>(line.size())));
  }
  const int count = static_cast<int>(lines.size());
  // With font height 10 and text margin 4 the gap is 4 and the frame 10, so three lines take 30 +
  // 8 + 10 = 48 pixels.
  const int gap = 2 * (FontHeight() / 5);
  const int frame = 2 * GetTextMargin() + 2;
  SetSize(widest + frame, count * FontHeight() + (count - 1) * gap + frame);
}

void CJStaticText::SetFont(CFont* font)
{
  CJWindow::SetFont(font);
  const char* text = GetText();
  // The base clears its stored text before it takes the new one, so the text is copied out first.
  const std::string kept = text != nullptr ? text : "";
  SetSize(0, 0);
  SetText(text != nullptr ? kept.c_str() : nullptr);
}

int CJStaticText::TextX() const
{
  // The result is the anchor for DrawText, which moves left from it by half the text width or all
  // of it. Width 100 and margin 4 give 4, 50 or 95.
  switch (m_justification) {
  case 1:
    return GetWidth() / 2;
  case 2:
    return GetWidth() - GetTextMargin() - 1;
  default:
    return GetTextMargin();
  }
}

void CJStaticText::Draw(CFrameInterface* target)
{
  const char* text = GetText();
  CFont* font = GetFont();
  if (target != nullptr && text != nullptr) {
    const int x = GetScrollX();
    const int y = GetScrollY() + GetTextMargin() + 1;
    if (m_multiLine && font != nullptr) {
      const int step = font->GetHeight() + GetTextMargin();
      int lineY = y;
      for (const std::string& line : SplitLines(text)) {
        font->DrawString(target, x + GetTextMargin(), lineY, line.c_str());
        lineY += step;
      }
    } else {
      DrawText(target, x + TextX(), y, m_justification);
    }
  }
  CJWindow::Draw(target);
}

void CJStaticText::OnHover(SUiPoint point)
{
  const char* text = GetText();
  if (!m_multiLine && text != nullptr && TextWidth(text, -1) > GetWidth()) {
    const int width = TextWidth(text, -1);
    // Repeats the shift DrawText makes, so the tooltip covers the drawn text: centred text 120
    // wide in a label 100 wide starts at 50 - 60 = -10.
    const int left = m_justification == 1 ? TextX() - width / 2 : m_justification == 2 ? TextX() - width : TextX();
    ShowTooltipAt(text, GetScreenX() + left, GetScreenY() + GetTextMargin() + 1);
    return;
  }
  CJWindow::OnHover(point);
}
