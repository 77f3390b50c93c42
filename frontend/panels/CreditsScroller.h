#pragma once
// CCreditsScroller: the lines of a credits file moving up a rectangle at two
// lines a second, fading in at the bottom and out at the top, and starting
// again from the bottom once the last line has gone. A line "role:name"
// meets at the centre, one led by '_' (or '+') is centred and underlined in
// red (or green), one led by '/' is a comment and never read.

#include <cstdint>
#include <string>
#include <vector>

class CFont;
class CFrameInterface;
struct CRect;

class CCreditsScroller
{
public:
  static constexpr int kMaxLines = 999;
  // Longer lines go on in the next line.
  static constexpr int kMaxLineBytes = 255;
  static constexpr int kLineSpacing = 2;

  // Reads the file at once; a file that does not open leaves no lines. The
  // font is not owned.
  CCreditsScroller(const char* fileName, CFont* font);

  // The lines on screen at the tick count: the target's width and height
  // are the area's, the rectangle the part of it that shows.
  void Draw(CFrameInterface* target, const CRect& visible);

  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  const std::string& GetLine(int index) const { return m_lines[index]; }
  int GetLineHeight() const { return m_lineHeight; }
  // Pixels per millisecond.
  float GetSpeed() const { return m_speed; }
  std::uint32_t GetStartTime() const { return m_startTime; }

private:
  void ReadLines(const char* fileName);
  void KeepLine(const std::string& line);
  void DrawLine(CFrameInterface* target, const std::string& line, int width, int y, float alpha) const;
  void DrawUnderlined(CFrameInterface* target, const char* text, int width, int y, float alpha, std::uint8_t red,
                      std::uint8_t green) const;

  std::uint32_t m_startTime;
  CFont* m_font;
  float m_speed = 0.0f;
  int m_lineHeight = 0;
  int m_lineSpacing = kLineSpacing;
  std::vector<std::string> m_lines;
};
