#pragma once
// CInventoryItem: one item a character carries, an instance of an item
// definition. A first version: the definition, a quantity (counted items,
// ammunition), the discharge sequence, the listeners and the reuse delay
// that keeps a used item from being ready; the renderers and uses come with
// the items subsystem.

#include "core/ListenerHost.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CBroadcaster;
class CInventory;
class CInventoryItemDefinition;
class CLayerPart;

class CInventoryItem : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CInventoryItem)
public:
  CInventoryItem() = default;
  // Tells the listeners "Delete" before the item goes.
  ~CInventoryItem() override;

  // Listeners hear of the item's end as they do of a layer part's. The list
  // is made with the first listener and goes with the last; it is a link of
  // the running game, so it is neither saved nor copied.
  void AddListener(CPersistentObject* listener) override;
  void RemoveListener(CPersistentObject* listener) override;
  CBroadcaster* GetBroadcaster() const;

  int GetDefinitionIndex() const { return m_definitionIndex; }
  void SetDefinitionIndex(int index) { m_definitionIndex = index; }
  // The entry of the item-definition table, loaded on first use (entry 0
  // for an index past the count); none when it is not a definition.
  CInventoryItemDefinition* GetDefinition() const;
  int GetQuantity() const { return m_quantity; }
  void SetQuantity(int quantity) { m_quantity = quantity; }

  // The definition's "Weapon/Discharge Sequence"; "Shoot1" without one.
  const char* GetDischargeSequence(CLayerPart* owner) const;

  // Every step of the holder's inventory: counts the reuse delay down
  // (items that recharge add their own).
  virtual void Update(CLayerPart* owner, CInventory* inventory, float step);

  // Not ready while the reuse delay runs (weapons add their own conditions).
  virtual bool IsReady(CLayerPart* character) const;
  virtual void StartReuseDelay(CLayerPart* owner);
  float GetReuseDelay() const { return m_reuseDelay; }
  void CountDownReuseDelay(float step);

  // Whether the character may use the item now: ready, and with the
  // ammunition or charge its weapons need (the rule is the character's).
  bool CanBeUsedBy(CLayerPart* character) const;

  // Whether a copy of the item may join the owner's inventory: not without
  // one, nor a second "Can Only Have One" item. (The upgrade chain of
  // "Required Item" comes with the items subsystem.)
  virtual bool CanBeAddedTo(CLayerPart* owner) const;
  // Adds a copy of the item to the owner's inventory; the source is the
  // pickup it comes from, or none. The item itself stays with its holder.
  virtual void AddTo(CLayerPart* source, CLayerPart* owner) const;

private:
  std::int32_t m_definitionIndex = 0;
  std::int32_t m_quantity = 1;
  float m_reuseDelay = 0.0f;
  TObjectPtr<CBroadcaster> m_broadcaster;
};
