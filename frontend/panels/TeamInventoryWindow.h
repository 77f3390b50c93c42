#pragma once
// CTeamInventoryWindow: the team selection's page of the focused member's
// starting items: one column per inventory type, the items of a type
// stacked upward from the strip. The item under the mouse is named below
// the strip; a double click on an item opens its description window.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "frontend/lists/ItemCountList.h"
#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"

#include <memory>
#include <vector>

class CInventoryDescriptionWindow;
class COrvaneTeamSelectionMenu;

class CTeamInventoryWindow : public CJImageWindow
{
public:
  // Placed at the layout's "Inventory/Inventory Pos" (none without a layout).
  CTeamInventoryWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout);

  // Deletes every item list.
  void Clear();
  // A list for every shown inventory type (1 up), ordered by type; a game
  // item definition goes into the list of its type, anything else nowhere.
  void AddItem(int definition, int count);

  int GetListCount() const { return static_cast<int>(m_lists.size()); }
  const CItemCountList& GetList(int list) const { return *m_lists[static_cast<std::size_t>(list)]; }
  const CRefString& GetHoverText() const { return m_hoverText; }
  // The icon rectangle of a list's entry (window coordinates).
  CRect GetEntryRect(int list, int entry) const;
  // The list and entry whose rectangle holds the point (window
  // coordinates); false for none.
  bool HitTest(SUiPoint point, int& list, int& entry) const;

  // The item's description window, opened modal and centred in front of
  // the parent (the screen); null without a parent.
  CInventoryDescriptionWindow* OpenDescription(int definition);

  void Draw(CFrameInterface* target) override;
  // A left double click on an item opens its description.
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;

private:
  SIntPair StripPos() const;
  SIntPair IconSize() const;
  int IconSpacing() const;

  COrvaneTeamSelectionMenu* m_layout;
  std::vector<std::unique_ptr<CItemCountList>> m_lists;
  CInterfacePicture m_slotFrame;
  CInterfacePicture m_selectedFrame;
  CRefString m_hoverText;
};
