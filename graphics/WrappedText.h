#pragma once
// CWrappedText: a text word-wrapped by a font to a width, as DrawWrapped
// wraps it, kept until the font, the text or the width changes, so that a
// text drawn every frame is wrapped once.

#include <string>
#include <vector>

class CFont;
class CFrameInterface;

class CWrappedText
{
public:
  // The lines of the text at the width, wrapped again only when needed.
  const std::vector<std::string>& Wrap(const CFont* font, const char* text, int width);
  // The lines drawn from (x, y), each the font's height plus the gap below
  // the one before, justification as CFont::DrawString.
  void Draw(const CFont* font, CFrameInterface* target, int x, int y, const char* text, int width, int gap,
            int justification = 0);

private:
  const CFont* m_font = nullptr;
  std::string m_text;
  int m_width = 0;
  bool m_valid = false;
  std::vector<std::string> m_lines;
};
