#pragma once
// CInventoryBar: the in-game picture window holding the inventory strip,
// with the name of the item under the mouse (or the chosen one) above it.
// The host's lists fill it; the strip's choices go back to the host.

#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class CBitSet;
class CFont;
class CInventoryBarStrip;

// One listed item: its count (-1 not counted) and its definition index.
struct SInventoryBarItem {
  int count = 0;
  int definition = 0;
};

class CInventoryBar : public CJImageWindow
{
public:
  // The control mapper's commands that step through the items.
  static constexpr int kInventoryNextCommand = 1;
  static constexpr int kInventoryPrevCommand = 2;

  explicit CInventoryBar(CJWindow* parent);
  ~CInventoryBar() override;

  // Empties the strip without telling the host.
  void ClearItems();
  // Refreshes in place: kinds keep their order and each group its current
  // position (pulled back at the end).
  void SetItems(const std::vector<SInventoryBarItem>& items);
  // Rebuilds from the list without telling the host, then chooses the kind
  // (none for -1).
  void SelectItems(const std::vector<SInventoryBarItem>& items, int definition);
  // The strip's choice while an item is chosen; else 0.
  int GetSelectedItem() const;
  void SetEnabled(bool enabled);
  void SelectItem(int definition);
  void ScrollTo(int definition);
  // "Inventory Next" and "Inventory Prev" of the local control mapper.
  void HandleCommands(const CBitSet& commands);

  void Draw(CFrameInterface* target) override;
  // The face, and the title as it would be drawn.
  bool WriteDrawState(CWindowDrawState& state) override;
  CSequence* GetCursor(SUiPoint point) const override;
  bool KeyDown(int /*code*/) override { return false; }

  CInventoryBarStrip& GetStrip() const { return *m_strip; }
  bool IsRefreshing() const { return m_refreshing != 0; }
  bool IsItemChosen() const { return m_itemChosen != 0; }
  void SetItemChosen(bool chosen) { m_itemChosen = chosen ? 1 : 0; }
  // Null for none.
  void SetHoverName(const char* name);
  // What the title shows now (empty without groups).
  std::string GetTitleText() const;
  // The title as drawn in the font within the width: the item's name alone
  // when the hint does not fit beside it; a name or a hint too long for the
  // width is cut after its last whole word that fits, marked "...".
  std::string FitTitle(const CFont& font, int width) const;
  // The width the title may take: the bar's inside its frame (the strip's
  // margin off either side).
  int GetTitleWidth() const;

private:
  // The hovered item's name, else the chosen one's; empty with neither.
  std::string GetItemName() const;
  CInterfacePicture m_itemFrame;
  CInterfacePicture m_selectedBackground;
  CInterfacePicture m_moreIndicator;
  CInventoryBarStrip* m_strip = nullptr;
  std::uint8_t m_itemChosen = 0;
  std::uint8_t m_refreshing = 0;
  std::string m_hoverName;
  bool m_hasHoverName = false;
};

// The inventory bar the game shows now; null when there is none.
CInventoryBar* GetGameInventoryBar();
