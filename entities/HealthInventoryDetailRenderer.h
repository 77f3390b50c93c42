#pragma once
// CHealthInventoryDetailRenderer: the detail view and line of health packs:
// the hit points one pack heals, and one line for all packs of a definition
// (the first in type order) with their total quantity. An item that is not
// a CHealthItem heals the old fixed 40 points and is reported as content to
// fix. It lives beside the packs it describes.

#include "items/InventoryDetailRenderer.h"

class CHealthInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CHealthInventoryDetailRenderer)
public:
  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;

  static constexpr float kOldStyleHealth = 40.0f;
  static constexpr const char* kOldStyleText = "Using old-style health item... Please Fix... (--Pellow)";

private:
  // "Num Health" of a health pack; the old fixed amount otherwise.
  static float HealAmount(const CInventoryItem* item);
  // Whether an earlier item in type order has the item's definition.
  static bool IsListedEarlier(const CInventoryItem* item, const CInventory* inventory);
};
