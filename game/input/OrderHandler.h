#pragma once
// COrderHandler: what a player's command button 0 does with what lies under
// the cursor. The handler picks one of four operations from the part under
// the cursor and the item the player chose for use: both, the part alone,
// the item alone, or neither (always neither while the player has no map).
// The click of the button and the hover over a new part each have their own
// handler (CActionButtonOrderHandler, CClickOrderHandler).

#include "core/ScalarProperties.h"

class COrvane;
class COrvaneInventoryItem;
class CLayerPart;
class CProcess;

// What a handler is told: the part under the cursor (none for the ground),
// the chosen item (none), the map point, the player and a double click.
struct SOrderRequest {
  CLayerPart* part = nullptr;
  COrvaneInventoryItem* item = nullptr;
  SFloatPair point{0, 0};
  int player = 0;
  bool doubleClick = false;
};

class COrderHandler
{
public:
  virtual ~COrderHandler() = default;
  // A squad member under the cursor counts as no part while the chosen
  // item may not target the players' own characters.
  void Run(COrvane& game, SOrderRequest request, bool mapLoaded);

protected:
  virtual void OnPartAndItem(COrvane& game, const SOrderRequest& request) = 0;
  virtual void OnPartOnly(COrvane& game, const SOrderRequest& request) = 0;
  virtual void OnItemOnly(COrvane& game, const SOrderRequest& request) = 0;
  virtual void OnNeither(COrvane& /*game*/, const SOrderRequest& /*request*/) {}

  // The use a part offers an item: its process of the item's process type,
  // else its "Use" process, else the item definition's own process.
  static const CProcess* ChooseProcess(const SOrderRequest& request);
  static const CProcess* FindUseProcess(const CLayerPart* part);
  // Every member the player has selected aims at the request: the point
  // becomes its targeting point, and the part its current target when the
  // part is a character or has hit points (else it has none).
  static void AimSelection(COrvane& game, const SOrderRequest& request);
  // The chosen item's definition index; -1 without an item.
  static int ItemDefinition(const SOrderRequest& request);
};
