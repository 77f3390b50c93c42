#pragma once
// CJTabControl: a row of tabs above a page area. Every page is a window added
// to the control and labelled with its own text; exactly one page shows.
// Clicking a tab or Ctrl+Tab (Ctrl+Shift+Tab backwards) changes the page with
// the switch sound. Tabs too wide for the control overlap evenly, so that the
// last one ends at the control's right edge.

#include "platform/KeyCodes.h"
#include "ui/JWindow.h"

#include <vector>

class CJTabControl : public CJWindow
{
public:
  static constexpr int kTabCode = KeyCharacter::CtrlTab;

  // The control is not linked into the parent (its caller adds it).
  explicit CJTabControl(CJWindow* parent = nullptr);

  // Adds the page below the tab row and shows it, hiding the page before;
  // every page takes the widest page's width. Answers the page's index.
  int AddPage(CJWindow* page);
  // The page with that text (without regard to case); null when none.
  CJWindow* FindPage(const char* name) const { return FindChild(name); }
  // Shows the page, with the switch sound unless silent; the current page or
  // an index outside the pages changes nothing.
  void SelectPage(int index, bool silent);
  // The control grows to enclose every page.
  void RelayoutPages();

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CJWindow* GetPage(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
  int GetCurrentPage() const { return m_current; }
  // The tab of a page, in the control's content coordinates.
  const CRect& GetTabRect(int index) const { return m_tabRects[static_cast<std::size_t>(index)]; }
  int GetTabHeight() const;
  int GetSqueeze() const { return m_squeeze; }

  void Draw(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool KeyDown(int code) override;
  void SetRect(const CRect& rect) override;

private:
  void LayoutTabs();
  void DrawTab(CFrameInterface* target, int index);
  void FramePageArea(CFrameInterface* target);

  std::vector<CJWindow*> m_pages;
  std::vector<CRect> m_tabRects;
  int m_current = 0;
  int m_squeeze = 0;
};
