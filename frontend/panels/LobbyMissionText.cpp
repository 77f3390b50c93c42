/*
 * Draws one stored text over the window's picture, wrapping it at each draw so that a new text or
 * point shows without further calls.
 */
#include "frontend/panels/LobbyMissionText.h"

#include "core/ScalarProperties.h"
#include "graphics/Font.h"

namespace
{
constexpr int kCentred = 1;
} // namespace

CLobbyMissionText::CLobbyMissionText(CJWindow* parent)
    : CJImageWindow(parent, nullptr, "Net Lobby", "Mission Description Window")
{
}

void CLobbyMissionText::DrawFace(CFrameInterface* target)
{
  CJImageWindow::DrawFace(target);
  const CFont* font = GetFont();
  if (target == nullptr || font == nullptr || m_text.empty()) {
    return;
  }
  const SIntPair point = m_textPoint != nullptr ? *m_textPoint : SIntPair{0, 0};
  const int width = GetWidth() - 2 * point.x;
  if (width > 0) {
    // The x passed is the window's middle, the axis of the centred text; a window 200 wide with
    // point x 15 wraps at 170.
    font->DrawWrapped(target, GetScrollX() + GetWidth() / 2, GetScrollY() + point.y, m_text.c_str(), width, 0,
                      kCentred);
  }
}
