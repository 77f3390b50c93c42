/*
 * Keeps a list of pages with a parallel list of tab rectangles and shows the page at the current
 * index. Adding a page or changing the control's rectangle lays the tabs out again, and a click or
 * Ctrl+Tab goes through SelectPage. Drawing goes tabs first, then the pages through the base, then
 * the frame of the page area. The page list keeps the order of adding, while the base's child list
 * is rotated as pages come to the front, so indexes refer to the page list.
 */
#include "ui/JTabControl.h"

#include "core/KeyboardState.h"
#include "graphics/Font.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "sound/SoundBank.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
// The pages sit below the tab row, placed in pixels.
constexpr int kPlaceBelowTabs = 5;
// Tabs other than the current one are drawn faded.
constexpr float kOtherTabAlpha = 0.8f;
// Bevel edges.
constexpr int kLeftEdge = 1;
constexpr int kTopEdge = 2;
constexpr int kRightEdge = 4;
constexpr int kBottomEdge = 8;

} // namespace

CJTabControl::CJTabControl(CJWindow* parent) : CJWindow(parent, "Tab Control")
{
  SetTabStop(true);
  // GrowToFit adds the horizontal spacing on both axes, so zero here lets pages reach the
  // control's edges.
  SetSpacing(0, GetSpacingY());
}

int CJTabControl::GetTabHeight() const
{
  const CFont* font = GetFont();
  return (font != nullptr ? font->GetHeight() : 0) + 2 * GetTextMargin() + 2;
}

int CJTabControl::AddPage(CJWindow* page)
{
  // Both lists grow before AddChild: the control may grow to fit the page, which runs SetRect and
  // LayoutTabs, and those need a rectangle for each page.
  m_pages.push_back(page);
  m_tabRects.emplace_back();
  AddChild(page, kPlaceBelowTabs, nullptr, 0, GetTabHeight(), kPlacePixels);
  const int index = GetPageCount() - 1;
  if (index > 0) {
    m_pages[static_cast<std::size_t>(m_current)]->Show(false, false);
  }
  m_current = index;
  LayoutTabs();
  if (CJWindow* first = GetFirstChild()) {
    // AddChild has put the new page last, so this covers the whole child list.
    first->EqualizeWidths(GetChildren().back());
  }
  return index;
}

void CJTabControl::LayoutTabs()
{
  const CFont* font = GetFont();
  const int margin = GetTextMargin();
  const int height = GetTabHeight();
  int x = 0;
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    const char* text = m_pages[i]->GetText();
    const int textWidth = font != nullptr && text != nullptr ? font->GetTextWidth(text, -1) : 0;
    const int width = textWidth + 2 * margin + 2;
    m_tabRects[i] = CRect(x, 0, x + width, height);
    x += width;
  }
  m_squeeze = 0;
  const int count = GetPageCount();
  if (x > GetWidth() && GetWidth() > 0 && count >= 2) {
    // Three tabs of 50 in a control 120 wide exceed it by 30: the squeeze is 15, the shifts are 15
    // and 30, and the tabs lie at 0-50, 35-85 and 70-120.
    const int excess = x - GetWidth();
    m_squeeze = excess / (count - 1);
    for (int i = 1; i < count; ++i) {
      CRect& tab = m_tabRects[static_cast<std::size_t>(i)];
      // Multiplying before dividing gives the last tab exactly the whole excess, with no rounding
      // left over.
      const int shift = i * excess / (count - 1);
      tab = CRect(tab.left - shift, tab.top, tab.right - shift, tab.bottom);
    }
  }
}

void CJTabControl::SelectPage(int index, bool silent)
{
  if (index == m_current || index < 0 || index >= GetPageCount()) {
    return;
  }
  if (!silent) {
    GetSoundBank().PlaySound("UI/Button Switch.wav");
  }
  CJWindow* page = m_pages[static_cast<std::size_t>(index)];
  page->Show(true, false);
  BringToFront(page);
  // Hidden without raising: Show would otherwise bring the old page's next sibling to the front in
  // place of the new page.
  m_pages[static_cast<std::size_t>(m_current)]->Show(false, false);
  m_current = index;
}

void CJTabControl::RelayoutPages()
{
  // Walks a copy of the child list, since growing runs SetRect, which resizes the pages during the
  // walk.
  for (CJWindow* child : std::vector<CJWindow*>(GetChildren())) {
    GrowToFit(child, kDefaultSpacing);
  }
}

bool CJTabControl::MouseDown(int button, SUiPoint point)
{
  if (button == 0) {
    // The point arrives in screen coordinates, while the tab rectangles are in content
    // coordinates.
    const SUiPoint content{point.x + GetScrollX() - GetScreenX(), point.y + GetScrollY() - GetScreenY()};
    if (content.y < GetTabHeight()) {
      // Later tabs lie over earlier ones where they overlap.
      for (int i = GetPageCount() - 1; i >= 0; --i) {
        const CRect& tab = GetTabRect(i);
        if (content.x >= tab.left && content.x < tab.right && content.y >= tab.top && content.y < tab.bottom) {
          SelectPage(i, false);
          return true;
        }
      }
    }
  }
  return CJWindow::MouseDown(button, point);
}

bool CJTabControl::KeyDown(int code)
{
  if (code == kTabCode && GetKeyboardState().IsCtrlDown()) {
    const int count = GetPageCount();
    if (count > 1) {
      // Going back by adding count - 1 keeps the sum from turning negative: from page 0 of 3, (0 +
      // 2) % 3 = 2.
      const int step = GetKeyboardState().IsShiftDown() ? count - 1 : 1;
      SelectPage((m_current + step) % count, false);
    }
    // Taken even with a single page, so the key goes no further.
    return true;
  }
  return CJWindow::KeyDown(code);
}

void CJTabControl::SetRect(const CRect& rect)
{
  CJWindow::SetRect(rect);
  if (m_pages.empty()) {
    return;
  }
  LayoutTabs();
  for (CJWindow* page : m_pages) {
    page->SetSize(GetWidth(), GetHeight() - GetTabHeight());
  }
}

void CJTabControl::Draw(CFrameInterface* target)
{
  for (int i = 0; i < GetPageCount(); ++i) {
    DrawTab(target, i);
  }
  CJWindow::Draw(target);
  // Comes after the pages so that they do not paint over the frame.
  FramePageArea(target);
}

void CJTabControl::DrawTab(CFrameInterface* target, int index)
{
  const bool current = index == m_current;
  CRect tab = GetTabRect(index);
  if (!current) {
    // The other tabs start one pixel lower, so the current one stands out.
    tab.top += 1;
  }
  CRect clip = tab;
  if (!current && index + 1 < GetPageCount()) {
    // Each tab is cut where the next begins, except the current one, which stays whole and cuts
    // its right neighbour. With tabs at 0-50, 35-85 and 70-120 and the middle one current, the
    // visible parts are 0-35, 35-85 and 85-120.
    clip.right = std::min(clip.right, GetTabRect(index + 1).left);
  }
  if (index == m_current + 1) {
    clip.left = std::max(clip.left, GetTabRect(m_current).right);
  }
  CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
  // The blitter is shared by the interface, so its alpha is kept here and put back at the end.
  const float alpha = blitter.GetAlpha();
  if (!current) {
    blitter.SetAlpha(kOtherTabAlpha);
  }
  COffsetClippedProxyFrame clipped(target);
  clipped.SetClipRect(clip);
  DrawUiBevel(GetFont(), &clipped, tab, true, kLeftEdge | kTopEdge | kRightEdge, current);
  CFont* font = GetFont();
  const char* text = m_pages[static_cast<std::size_t>(index)]->GetText();
  if (font != nullptr && text != nullptr) {
    // The text of a tab that is not current moves left by the squeeze, but no further than the
    // tab's inner edge.
    const int shift = current ? 0 : m_squeeze;
    const int margin = GetTextMargin();
    font->DrawString(&clipped, std::max(0, margin - shift) + tab.left + 1, margin + tab.top + 1, text);
  }
  blitter.SetAlpha(alpha);
}

// The page area's frame stays open under the current tab, which so joins its page.
void CJTabControl::FramePageArea(CFrameInterface* target)
{
  // The top edge is drawn in two pieces around the current tab: for a tab at 35-85 in a width of
  // 120 they are 0-35 and 85-120.
  const CFont* font = GetFont();
  const int top = GetTabHeight();
  const int width = GetContentWidth();
  const int height = GetContentHeight();
  DrawUiBevel(font, target, CRect(0, top, width, height), true, kLeftEdge | kRightEdge | kBottomEdge, true);
  if (m_pages.empty()) {
    return;
  }
  const CRect& tab = GetTabRect(m_current);
  if (m_current != 0 && tab.left > 0) {
    DrawUiBevel(font, target, CRect(0, top, tab.left, height), true, kTopEdge, true);
  }
  if (tab.right < width) {
    DrawUiBevel(font, target, CRect(tab.right, top, width, height), true, kTopEdge, true);
  }
}
