#pragma once
// CStrikeTargetAI: walks its owner into strike range of its current target
// with the item in its hand (the item's strike radius, else 40 pixels), with
// a clear line of sight, turns it to the target and plays the item's strike
// sequence, or runs a strike action when the model has none. It always
// follows whatever item lies at its inventory index and listens to it, so a
// deleted item is dropped at once.

#include "ai/movement/GotoRadiusAI.h"
#include "core/WeakRef.h"

#include <cstdint>

class CEntityBehaviorPlaySequenceOnce;
class CInventoryItem;
class COrvaneWeaponInventoryItem;

class CStrikeTargetAI : public CGotoRadiusAI
{
  DECLARE_PERSISTENT(CStrikeTargetAI)
public:
  // Clears the weapon's in-use flag; the item reference leaves its list.
  ~CStrikeTargetAI() override;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void Notify(CPersistentObject* sender, const char* text) override;
  void OnDone(CLayerPart* owner) override;
  void StartMove(CLayerPart* owner) override;
  void Finish(CLayerPart* owner) override;

  // --- New virtual operation ---
  // A hook with no work in this class.
  virtual void StrikeHook(CLayerPart* owner, int argument);

  // Follows the item now at "Item Def" in the owner's inventory.
  void RefreshItem(CLayerPart* owner);

  int GetItemDef() const { return m_itemDef; }
  CInventoryItem* GetInventoryItem() const { return m_inventoryItem.Get(); }
  COrvaneWeaponInventoryItem* GetWeapon() const { return m_weapon; }
  CEntityBehaviorPlaySequenceOnce* GetStrikeBehavior() const;
  float GetMoveTimer() const { return m_moveTimer; }

private:
  TObjectPtr<CEntityBehaviorPlaySequenceOnce> m_strikeBehavior;
  std::int32_t m_itemDef = -1;
  TWeakRef<CInventoryItem> m_inventoryItem{this};
  // Not saved.
  COrvaneWeaponInventoryItem* m_weapon = nullptr;
  float m_moveTimer = 0.0f;
};
