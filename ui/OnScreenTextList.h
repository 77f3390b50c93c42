#pragma once
// COnScreenTextList: the list of message lines the layer game's message
// printing feeds. This build shows no message: adding a line keeps nothing,
// and nothing draws the list.

#include <cstdint>

class COnScreenTextList
{
public:
  static constexpr int kLineCount = 25;
  static constexpr int kLineTextSize = 80;

  COnScreenTextList(int x, int y);

  void AddLine(const char* text, int displayMethod, float time);
  // No lines, every text empty.
  void Clear();

  int GetLineCount() const { return m_lineCount; }
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }

private:
  struct SLine {
    std::int32_t displayMethod = 0;
    char text[kLineTextSize] = {};
    std::int32_t time = 0;
  };

  SLine m_lines[kLineCount];
  int m_lineCount = 0;
  int m_x;
  int m_y;
};
