#pragma once
// CEnergyStorageItem: an energy store. Picking one up pours its charge into
// the store of its class the character already holds (up to that store's
// "Energy"); the picked-up store itself is never kept. It lives beside the
// characters, the only holders it fills.

#include "items/EnergyItem.h"

#include <cstdint>

class CEnergyStorageItem : public CEnergyItem
{
  DECLARE_PERSISTENT(CEnergyStorageItem)
public:
  // Only a character, and only while its store of this class is below its
  // capacity, unless "Pickup If Full" is set.
  bool CanBeAddedTo(CLayerPart* owner) const override;
  // Adds this store's charge to the held store; nothing without one.
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;

  void SetPickupIfFull(bool pickup) { m_pickupIfFull = pickup ? 1 : 0; }

private:
  // The character's first item of this store's class, or none.
  CEnergyItem* FindHeldStore(CLayerPart* owner) const;

  std::uint8_t m_pickupIfFull = 0;
};
