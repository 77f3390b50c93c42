/*
 * Places and sizes an empty frame window from the briefing layout; without a layout only the size
 * is set.
 */
#include "frontend/panels/BriefingTextWindow.h"

#include "frontend/orvane/OrvaneBriefingMenu.h"

namespace
{
constexpr int kFallbackWindowSize = 50;
} // namespace

CBriefingTextWindow::CBriefingTextWindow(CJWindow* parent, COrvaneBriefingMenu* layout) : CJFrameWindow(parent, nullptr)
{
  if (layout == nullptr) {
    SetSize(kFallbackWindowSize, kFallbackWindowSize);
    return;
  }
  const SIntPair& size = layout->GetTextDisplayWindowSize();
  MoveTo(layout->GetTextDisplayWindowPos().x, layout->GetTextDisplayWindowPos().y);
  // Each side falls back by itself: 0 by 120 becomes 50 by 120.
  SetSize(size.x != 0 ? size.x : kFallbackWindowSize, size.y != 0 ? size.y : kFallbackWindowSize);
}
