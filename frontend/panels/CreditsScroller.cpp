/*
 * Reads a credits file once, in the constructor, and afterwards works out each frame's scroll
 * position from the ticks elapsed since m_startTime, so a slow frame rate does not slow the
 * scroll. Draw picks the range of line indices near the visible area and gives each line an
 * opacity by its height; DrawLine then chooses the format from the marks in the text. Moving
 * m_startTime forward to now is what restarts the scroll.
 */
#include "frontend/panels/CreditsScroller.h"

#include "core/Timing.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/ImageFileIo.h"
#include "graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Two lines a second, in pixels per millisecond per pixel of line height.
constexpr float kLinesPerMillisecond = 0.002f;
constexpr int kCreditsCentred = 1;
constexpr int kCreditsRight = 2;
constexpr int kCreditsLeft = 0;
} // namespace

CCreditsScroller::CCreditsScroller(const char* fileName, CFont* font) : m_startTime(GetTickCount()), m_font(font)
{
  m_lineHeight = (font != nullptr ? font->GetHeight() : 0) + m_lineSpacing;
  // Needs m_lineHeight set first. A 14 pixel font gives lines of 16 pixels and a speed of 0.032,
  // which is 32 pixels a second.
  m_speed = static_cast<float>(m_lineHeight) * kLinesPerMillisecond;
  ReadLines(fileName);
}

void CCreditsScroller::ReadLines(const char* fileName)
{
  std::vector<std::uint8_t> bytes;
  if (fileName == nullptr || !ReadWholeFile(fileName, 0, bytes)) {
    return;
  }
  // A line ends at CR LF, CR or LF; the last one needs no end.
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && GetLineCount() < kMaxLines; ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\r' || c == '\n') {
      // CR LF is taken as one end; otherwise the LF would store an extra empty line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        ++i;
      }
      KeepLine(line);
      line.clear();
    } else if (line.size() == kMaxLineBytes) {
      // The current byte opens the next piece, so 300 bytes without an end are stored as 255 and
      // 45.
      KeepLine(line);
      line.assign(1, c);
    } else {
      line += c;
    }
  }
  if (!line.empty() && GetLineCount() < kMaxLines) {
    KeepLine(line);
  }
}

void CCreditsScroller::KeepLine(const std::string& line)
{
  // Comments are dropped before storage and so do not count towards kMaxLines; empty lines are
  // kept and show as gaps.
  if (line.starts_with('/')) {
    return;
  }
  m_lines.push_back(line);
}

void CCreditsScroller::Draw(CFrameInterface* target, const CRect& visible)
{
  if (target == nullptr || m_font == nullptr || m_lineHeight <= 0) {
    return;
  }
  const int width = target->GetWidth();
  const int height = target->GetHeight();
  const std::uint32_t now = GetTickCount();
  // The unsigned subtraction stays right when the tick counter wraps past zero.
  const auto offset = static_cast<int>(std::lround(static_cast<double>(now - m_startTime) * m_speed));
  const int shown = static_cast<int>(visible.Height()) / m_lineHeight;
  const int first = std::max(0, offset / m_lineHeight - shown - 1);
  const int last = first + shown + 2;
  const int count = GetLineCount();
  if (last < count + shown + 1) {
    // Lines past the count are empty: only stored lines are drawn.
    for (int i = first; i < std::min(last, count); ++i) {
      const int y = height + i * m_lineHeight - offset;
      // Half a sine wave over the height: 0 at both edges, 1 in the middle, about 0.71 a quarter
      // of the way down. The clamp keeps lines above the top at 0.
      const float alpha =
          height > 0 ? std::clamp(static_cast<float>(std::sin(std::numbers::pi * y / height)), 0.0f, 1.0f) : 0.0f;
      DrawLine(target, m_lines[i], width, y, alpha);
    }
  }
  // With 10 lines and 30 shown this holds once 70 line heights have scrolled by, so the area stays
  // empty for a while before the restart.
  if (last > count + 2 * shown) {
    m_startTime = now;
  }
}

void CCreditsScroller::DrawLine(CFrameInterface* target, const std::string& line, int width, int y, float alpha) const
{
  if (line.empty()) {
    return;
  }
  const CDrawingOpacity lineOpacity(alpha);
  const CBlitterOpacity textOpacity(m_font->GetFontBlitter());
  const int centre = width / 2;
  // The last colon splits, so "a:b:c" gives "a:b" and "c"; a leading colon does not split. This
  // test precedes the marks, so a marked line with a colon is drawn as a pair, mark included.
  const std::size_t colon = line.rfind(':');
  if (colon != std::string::npos && colon != 0) {
    const std::string role = line.substr(0, colon);
    m_font->DrawString(target, centre, y, role.c_str(), kCreditsRight);
    m_font->DrawString(target, centre, y, line.c_str() + colon + 1, kCreditsLeft);
  } else if (line[0] == '_') {
    DrawUnderlined(target, line.c_str() + 1, width, y, alpha, 156, 0);
  } else if (line[0] == '+') {
    DrawUnderlined(target, line.c_str() + 1, width, y, alpha, 0, 150);
  } else {
    m_font->DrawString(target, centre, y, line.c_str(), kCreditsCentred);
  }
}

void CCreditsScroller::DrawUnderlined(CFrameInterface* target, const char* text, int width, int y, float alpha,
                                      std::uint8_t red, std::uint8_t green) const
{
  m_font->DrawString(target, width / 2, y, text, kCreditsCentred);
  const int textWidth = m_font->GetTextWidth(text, -1);
  const int left = width / 2 - textWidth / 2;
  const int barY = y + m_font->GetHeight() + 1;
  // The bar carries the line's opacity in its own colour: 0.5 becomes 128.
  const CColor bar(red, green, 0, static_cast<std::uint8_t>(std::lround(alpha * 255.0f)));
  target->FillRectCoords(left, barY, left + textWidth, barY + 1, &bar);
}
