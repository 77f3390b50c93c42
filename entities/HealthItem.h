#pragma once
// CHealthItem: a health pack. Picked up, it heals the character at once by
// up to "Num Health" hit points, or, when "Storable Item" is set, goes into
// the inventory like any item. It lives beside the characters it heals.

#include "items/InventoryItem.h"

#include <cstdint>

class CHealthItem : public CInventoryItem
{
  DECLARE_PERSISTENT(CHealthItem)
public:
  // Only characters take packs, and an unhurt one only with "Pickup If Full".
  bool CanBeAddedTo(CLayerPart* owner) const override;
  // Stores a copy when storable; otherwise heals the character, never past
  // its maximum hit points. The pack itself is never stored here.
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;

  float GetNumHealth() const { return m_numHealth; }
  void SetNumHealth(float hitPoints) { m_numHealth = hitPoints; }
  void SetPickupIfFull(bool pickup) { m_pickupIfFull = pickup ? 1 : 0; }
  void SetStorable(bool storable) { m_storable = storable ? 1 : 0; }

private:
  float m_numHealth = 10.0f;
  std::uint8_t m_pickupIfFull = 0;
  std::uint8_t m_storable = 0;
};
