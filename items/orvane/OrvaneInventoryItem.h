#pragma once
// COrvaneInventoryItem: the game's item. Every use goes the same way: the
// item runs its definition's "Weapon/Discharge Action" with its holder as
// instigator and, when the action succeeds, starts its reuse delay. A first
// version: the use and the enhancement time; the enhancement's effect, setting
// the action's offsets, the inventory-bar refresh, network state and the
// definition's info renderer come with the items subsystem.

#include "items/InventoryItem.h"

class CAction;
class CLayerPart;

class COrvaneInventoryItem : public CInventoryItem
{
  DECLARE_PERSISTENT(COrvaneInventoryItem)
public:
  // --- New virtual operations ---
  // The game definition's discharge action; none without one.
  virtual CAction* GetDischargeAction() const;
  // True when the action ran and succeeded; the target may be none.
  virtual bool UseOn(CLayerPart* holder, CLayerPart* target, float forward, float lateral, float height);
  // The reach of a strike with the item: the game definition's "Weapon/Strike
  // Damage Radius", a quarter more while enhanced; 0 without a game definition.
  virtual float GetStrikeRadius() const;

  float GetEnhanceTime() const { return m_enhanceTime; }
  void SetEnhanceTime(CLayerPart* holder, float seconds);

private:
  float m_enhanceTime = 0.0f;
};
