#pragma once
// CEnergyItem: an item that holds a charge (a battery). A first version: the
// charge and its use.

#include "items/InventoryItem.h"

class CEnergyItem : public CInventoryItem
{
  DECLARE_PERSISTENT(CEnergyItem)
public:
  float GetCurrentCharge() const { return m_currentCharge; }
  void SetCurrentCharge(float charge) { m_currentCharge = charge; }
  // Takes the amount when that much is left; otherwise takes nothing.
  bool Consume(float amount);

private:
  float m_currentCharge = 0.0f;
};
