#pragma once
// CHoverCursorHandler: the cursor a player sees over the map, chosen each
// step from what lies under it and the item chosen for use, by the same four
// cases as the orders a click gives. While the player is choosing whose
// vision cone to show, an enemy with one shows the vision cursor; otherwise
// the cursor is that of the use a click would run: the "Process Cursor" of
// the process, or its "Can't Use Cursor" when the selected members lack its
// items, else the item's "Entity Hovering Cursor" over an entity. Over a
// part that no selected carrier of the chosen item reaches, the item's
// out-of-range cursor comes first, and over one that none of them sees, its
// "Obscured Cursor" (when it shows that state). -1, the default pointer,
// when nothing applies.

#include "game/input/OrderHandler.h"

class COrvaneInventoryItemDefinition;

class CHoverCursorHandler : public COrderHandler
{
public:
  // The cursor index for the request; -1 for the default pointer.
  int Choose(COrvane& game, const SOrderRequest& request, bool mapLoaded);

protected:
  void OnPartAndItem(COrvane& game, const SOrderRequest& request) override;
  void OnPartOnly(COrvane& game, const SOrderRequest& request) override;
  void OnItemOnly(COrvane& game, const SOrderRequest& request) override;

private:
  // The item's out-of-range or obscured cursor over the part, when it names
  // one and the selected carriers cannot reach or see the part.
  static bool ChooseReachCursor(COrvane& game, const SOrderRequest& request,
                                const COrvaneInventoryItemDefinition* definition, int& cursor);
  // The vision cursor while the player chooses a part with a vision cone.
  static bool ChooseVision(COrvane& game, const SOrderRequest& request, int& cursor);
  // The process's cursor as its items allow; -1 for none.
  static int ProcessCursor(COrvane& game, const CProcess* process, int player);

  int m_cursor = -1;
};
