/*
 * Keeps the received lines in arrival order and paints them from the newest upward. AddLine only
 * appends; wrapping is done anew at each draw, so a changed font, width or margin needs no update
 * of stored data.
 */
#include "frontend/panels/LobbyChatWindow.h"

#include "core/ScalarProperties.h"
#include "graphics/Font.h"

CLobbyChatWindow::CLobbyChatWindow(CJWindow* parent)
    : CJImageWindow(parent, nullptr, "Net Lobby", "Chat Window Background")
{
}

void CLobbyChatWindow::AddLine(const char* text)
{
  m_lines.emplace_back(text != nullptr ? text : "");
}

void CLobbyChatWindow::DrawFace(CFrameInterface* target)
{
  CJImageWindow::DrawFace(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr) {
    return;
  }
  const int marginX = m_margin != nullptr ? m_margin->x : 0;
  const int marginY = m_margin != nullptr ? m_margin->y : 0;
  const int width = GetWidth() - 2 * marginX;
  const int lineHeight = font->GetHeight() + kWrapGap;
  int bottom = GetHeight() - marginY;
  std::vector<std::string> wrapped;
  for (auto line = m_lines.rbegin(); line != m_lines.rend() && width > 0; ++line) {
    wrapped.clear();
    font->WrapLines(line->c_str(), width, wrapped);
    // With a font height of 12, a line wrapped into 2 rows above bottom 100 starts at 100 - 2 * 13
    // - 2 = 72, and the next older line ends there.
    const int top = bottom - static_cast<int>(wrapped.size()) * lineHeight - kLineGap;
    // A line that doesn't fit whole is left out together with all older ones.
    if (top < marginY) {
      break;
    }
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
      font->DrawString(target, GetScrollX() + marginX, GetScrollY() + top + static_cast<int>(i) * lineHeight,
                       wrapped[i].c_str());
    }
    bottom = top;
  }
}
