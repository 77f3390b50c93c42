#pragma once
// CInventory: the items a character carries, embedded in the character, with
// the item in focus for each inventory type ("Primary", "Secondary"). A first
// version: the items, the focus, the reuse delays running down and the
// queries characters make; the focus cycling, the item types and the HUD
// renderers come with the items subsystem.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CEnergyItem;
class CInventoryItem;
class CInventoryItemDefinition;
class CLayer;
class CLayerPart;

class CInventory : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventory)
public:
  static constexpr int kInventoryTypeCount = 2;

  CInventory();
  ~CInventory() override;

  // Runs the items' reuse delays down.
  void Update(CLayerPart* owner, float step);
  // The item renderers are the items subsystem's; nothing to renew yet.
  void UpdateHudRenderers(CLayerPart* owner, CLayer* layer);

  std::uint32_t GetItemCount() const { return m_items.GetCount(); }
  // None when out of range.
  CInventoryItem* GetItem(int index) const;
  // Takes the item over.
  void AddItem(CInventoryItem* item);
  // The focused item of the type, or -1.
  int GetFocusIndex(int inventoryType) const;
  void SetFocusIndex(int inventoryType, int index);
  CInventoryItemDefinition* GetFocusedDefinition(int inventoryType) const;
  CInventoryItem* FindItemByDefinition(int definitionIndex) const;
  // The first battery, or none.
  CEnergyItem* FindBatteryItem() const;

private:
  static CArrayProperty& ItemArrayDescriptor();
  // The focus field of the type; none for a type past the list.
  const std::int32_t* FocusOf(int inventoryType) const;

  TArray<TObjectPtr<CInventoryItem>> m_items;
  std::int32_t m_primaryFocus = -1;
  std::int32_t m_secondaryFocus = -1;
};

// The quantity of the definition's ammunition that the character holds.
int GetAmmunitionCount(CLayerPart* character, const CInventoryItemDefinition* definition);
// The charge of the inventory's first battery; 0 without one.
float GetBatteryCharge(const CInventory* inventory);
CEnergyItem* FindBatteryItem(const CInventory* inventory);
