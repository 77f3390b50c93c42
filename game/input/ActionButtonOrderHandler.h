#pragma once
// CActionButtonOrderHandler: the order of a click of a player's command
// button 0. On a part the part's use runs: with an item chosen the selected
// members aim at the part first, without one they keep their aim. With an
// item alone its own use runs at the clicked point, unless the item acts
// only on a part under the cursor. On the bare ground without an item
// nothing happens. A double click makes the members run.

#include "game/input/OrderHandler.h"

class CActionButtonOrderHandler : public COrderHandler
{
protected:
  void OnPartAndItem(COrvane& game, const SOrderRequest& request) override;
  void OnPartOnly(COrvane& game, const SOrderRequest& request) override;
  void OnItemOnly(COrvane& game, const SOrderRequest& request) override;
};
