#pragma once
// CHoverCursorHandler: the cursor a player sees over the map, chosen each
// step from what lies under it and the item chosen for use, by the same four
// cases as the orders a click gives. While the player is choosing whose
// vision cone to show, an enemy with one shows the vision cursor; otherwise
// the cursor is that of the use a click would run: the "Process Cursor" of
// the process, or its "Can't Use Cursor" when the selected members lack its
// items, else the item's "Entity Hovering Cursor" over an entity. -1, the
// default pointer, when nothing applies. First version: the item's "Obscured
// Cursor" and out-of-range cursor are not shown yet.

#include "game/OrderHandler.h"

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
  // The vision cursor while the player chooses a part with a vision cone.
  static bool ChooseVision(COrvane& game, const SOrderRequest& request, int& cursor);
  // The process's cursor as its items allow; -1 for none.
  static int ProcessCursor(COrvane& game, const CProcess* process, int player);

  int m_cursor = -1;
};
