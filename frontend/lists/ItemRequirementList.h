#pragma once
// CItemRequirementList: one of the team selection's two item lists (the
// items the mission needs, the ones it recommends): a title, then a row per
// item with its name and whether the chosen team holds it, the rows of the
// focused member's items lit in a pulsing colour. A click on a row asks the
// screen to cycle through the characters holding that item.

#include "core/RefString.h"
#include "ui/JWindow.h"

#include <functional>
#include <string>
#include <vector>

class CFont;

class CItemRequirementList : public CJWindow
{
public:
  struct SStyle {
    const char* title;
    const char* heldText;
    const char* missingText;
    // Whether an empty list still shows its title and "NONE".
    bool shownWhenEmpty;
  };
  // The screen's choices the list reads (not owned): the chosen team and the
  // focused member (-1 none).
  struct SSelection {
    const std::vector<int>* team = nullptr;
    const int* focusedMember = nullptr;
  };
  using ItemCycleHook = std::function<void(int definition)>;

  // The fonts "Orvane Small Gold" (title), "Orvane Small" (held items) and
  // "Orvane Small Red" (missing ones), each none when the font table lacks it.
  CItemRequirementList(CJWindow* parent, const SStyle& style, std::vector<int> items);

  void SetSelection(const SSelection& selection) { m_selection = selection; }
  void SetItemCycle(ItemCycleHook cycle) { m_itemCycle = std::move(cycle); }
  void SetFonts(CFont* titleFont, CFont* font, CFont* missingFont);

  // The parent's width, and the height of the title and every row.
  void RefreshLayout() override;
  // The pulse runs at 3 per second.
  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  // Left button only, inside the list.
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;

  const std::vector<int>& GetItems() const { return m_items; }
  int GetHoveredRow() const { return m_hoveredRow; }
  // Whether some member of the chosen team holds the item.
  bool IsHeldByTeam(int definition) const;

private:
  bool IsInside(SUiPoint screenPoint) const;
  // The row under a screen point, -1 when none.
  int RowAt(SUiPoint screenPoint) const;
  int RowHeight() const;
  void DrawRow(CFrameInterface* target, int row, int y);

  SStyle m_style;
  std::vector<int> m_items;
  SSelection m_selection;
  ItemCycleHook m_itemCycle;
  CFont* m_titleFont = nullptr;
  CFont* m_missingFont = nullptr;
  int m_hoveredRow = -1;
  bool m_pressed = false;
  float m_pulseTime = 0.0f;
};
