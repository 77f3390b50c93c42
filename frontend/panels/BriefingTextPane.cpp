/*
 * Places the pane by the briefing layout and hands the chosen script line to m_line, which Update
 * advances and DrawFace draws. Nothing is drawn until the first ShowLine sets m_lineShown.
 */
#include "frontend/panels/BriefingTextPane.h"

#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

namespace
{
constexpr int kFallbackSize = 50;
constexpr float kDefaultTextSpeed = 30.0f;

int SizeOrFallback(int size)
{
  // Each side falls back by itself: a size of 0 by 200 becomes 50 by 200.
  return size != 0 ? size : kFallbackSize;
}
} // namespace

CBriefingTextPane::CBriefingTextPane(CJWindow* parent, COrvaneBriefingMenu* layout)
    : CJFrameWindow(parent, nullptr), m_layout(layout)
{
  m_portraitBackground.Find("Briefing", "Portrait Background");
  if (layout != nullptr) {
    MoveTo(layout->GetTextDisplayPos().x, layout->GetTextDisplayPos().y);
    SetSize(SizeOrFallback(layout->GetTextDisplaySize().x), SizeOrFallback(layout->GetTextDisplaySize().y));
  } else {
    SetSize(kFallbackSize, kFallbackSize);
  }
}

void CBriefingTextPane::ShowLine(int script, int line, CFrame* portrait)
{
  m_line.Show(script, line, portrait, m_layout != nullptr ? m_layout->GetTextDisplayTextSpeed() : kDefaultTextSpeed);
  m_lineShown = true;
}

void CBriefingTextPane::Update(float seconds)
{
  m_line.Update(seconds, true);
  CJFrameWindow::Update(seconds);
}

void CBriefingTextPane::DrawFace(CFrameInterface* target)
{
  if (!m_lineShown) {
    return;
  }
  // Filled in anew for each drawing, so a change of the pane's width or of the layout's font shows
  // at once.
  SSpokenLineLayout layout;
  layout.y = m_textOffset;
  layout.width = GetWidth();
  // The cast cuts off a fraction.
  layout.spacing = m_layout != nullptr ? static_cast<int>(m_layout->GetTextDisplayTextSpacing()) : 2;
  layout.font = m_layout != nullptr ? GetFontTable().GetFont(m_layout->GetBriefingTextFont()) : GetFont();
  // Without a portrait no background is passed, so the text is not indented past one.
  layout.background = m_line.GetPortrait() != nullptr ? m_portraitBackground.Get() : nullptr;
  DrawSpokenLine(target, m_line, layout);
}
