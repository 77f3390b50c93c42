#pragma once
// CInventoryItem: one item a character carries, an instance of an item
// definition. A first version: the definition, a quantity (counted items,
// ammunition), the discharge sequence and the reuse delay that keeps a used
// item from being ready; the renderers, listeners and uses come with the
// items subsystem.

#include "core/PersistentObject.h"

#include <cstdint>

class CInventoryItemDefinition;
class CLayerPart;

class CInventoryItem : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryItem)
public:
  int GetDefinitionIndex() const { return m_definitionIndex; }
  void SetDefinitionIndex(int index) { m_definitionIndex = index; }
  // The entry of the item-definition table, loaded on first use (entry 0
  // for an index past the count); none when it is not a definition.
  CInventoryItemDefinition* GetDefinition() const;
  int GetQuantity() const { return m_quantity; }
  void SetQuantity(int quantity) { m_quantity = quantity; }

  // The definition's "Weapon/Discharge Sequence"; "Shoot1" without one.
  const char* GetDischargeSequence(CLayerPart* owner) const;

  // Not ready while the reuse delay runs (weapons add their own conditions).
  virtual bool IsReady(CLayerPart* character) const;
  virtual void StartReuseDelay(CLayerPart* owner);
  float GetReuseDelay() const { return m_reuseDelay; }
  void CountDownReuseDelay(float step);

  // Whether the character may use the item now: ready, and with the
  // ammunition or charge its weapons need (the rule is the character's).
  bool CanBeUsedBy(CLayerPart* character) const;

private:
  std::int32_t m_definitionIndex = 0;
  std::int32_t m_quantity = 1;
  float m_reuseDelay = 0.0f;
};
