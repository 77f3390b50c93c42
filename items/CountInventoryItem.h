#pragma once
// CCountInventoryItem: an item with a count ("Rounds") and an optional
// upper bound, for ammunition and other things that stack: a copy picked up
// beside an item of its kind adds to that item's count.

#include "items/InventoryItem.h"

#include <cstdint>

class CCountInventoryItem : public CInventoryItem
{
  DECLARE_PERSISTENT(CCountInventoryItem)
public:
  CCountInventoryItem() = default;

  // Also when the owner's item of the kind is full with "Pickup If Full";
  // otherwise while that item is below its bound.
  bool CanBeAddedTo(CLayerPart* owner) const override;
  // Adds to the count of the owner's item of the kind (clamped by its bound),
  // else adds a copy as any item does.
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;
  int GetQuantity() const override { return m_rounds; }
  void AddQuantity(int amount) override;
  // Clamped to "Max Rounds" unless that is -1 (no bound).
  void SetQuantity(int amount) override;

  int GetMaxQuantity() const { return m_maxRounds; }
  void SetMaxQuantity(int maximum) { m_maxRounds = maximum; }
  bool PicksUpIfFull() const { return m_pickupIfFull != 0; }
  void SetPicksUpIfFull(bool pickup) { m_pickupIfFull = pickup ? 1 : 0; }
  // Takes the amount, or all that is left: answers the new count, or the
  // count held before when it was less than the amount. The item stays;
  // callers remove an item whose count reached 0.
  virtual int Consume(CLayerPart* owner, int amount);
  int ConsumeOne(CLayerPart* owner) { return Consume(owner, 1); }

private:
  std::int32_t m_rounds = 40;
  std::int32_t m_maxRounds = -1;
  std::uint8_t m_pickupIfFull = 0;
};
