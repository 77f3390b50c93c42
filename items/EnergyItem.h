#pragma once
// CEnergyItem: the base of the items that hold energy (stores and batteries):
// a charge in the unit of the definition's "Energy", which is also the most
// the item holds. Registered abstract: data makes only its kinds.

#include "items/InventoryItem.h"

class CEnergyItem : public CInventoryItem
{
  DECLARE_PERSISTENT(CEnergyItem)
public:
  float GetCurrentCharge() const { return m_currentCharge; }
  void SetCurrentCharge(float charge) { m_currentCharge = charge; }
  // The definition's "Energy"; 0 without a definition.
  float GetMaxCharge() const;
  // Takes the amount when that much is left; otherwise takes nothing.
  bool Consume(float amount);

private:
  float m_currentCharge = 0.0f;
};
