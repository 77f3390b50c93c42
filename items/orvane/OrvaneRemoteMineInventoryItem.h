#pragma once
// COrvaneRemoteMineInventoryItem: the mine a character places and sets off
// from afar. Every mine's state tells how many placed mines lie on the maps,
// a count shared by all mines and taken again at most once a second by
// whichever mine updates first. Network state comes with the item state
// messages.

#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"

#include <cstdint>

class CGameContext;

class COrvaneRemoteMineInventoryItem : public COrvaneProjectileWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneRemoteMineInventoryItem)
public:
  // Seconds between two counts.
  static constexpr float kRecountInterval = 1.0f;

  // The weapon update, then the count when its time has come.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;

  // The placed mines counted last: active, visible parts named as the
  // definition's "Printable Item Name" on every layer of the game.
  static std::int32_t GetMineCount();
  // A client takes the host's count from the item state messages.
  static void SetMineCount(std::int32_t count);
  // Counts the placed mines on every layer of the holder's game now.
  void RecountMines(CLayerPart* owner) const;
  // The active, visible parts of that name (blanks at the ends and case
  // aside) on every layer of the game.
  static std::int32_t CountPlacedMines(CGameContext* game, const char* name);
};
