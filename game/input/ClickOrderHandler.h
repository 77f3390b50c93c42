#pragma once
// CClickOrderHandler: the order a player's cursor gives by coming to rest
// on a new part. Only uses meant to run on hovering (a process whose
// "Execute if Hovering" is set, such as a scan) start here; the selected
// members then aim at the part and its point. With no part nothing happens.

#include "game/input/OrderHandler.h"

class CClickOrderHandler : public COrderHandler
{
protected:
  void OnPartAndItem(COrvane& game, const SOrderRequest& request) override;
  void OnPartOnly(COrvane& game, const SOrderRequest& request) override;
  void OnItemOnly(COrvane& /*game*/, const SOrderRequest& /*request*/) override {}

private:
  static void UseIfHovering(COrvane& game, const CProcess* process, int definition, const SOrderRequest& request);
};
