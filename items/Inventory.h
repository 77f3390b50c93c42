#pragma once
// CInventory: the items a character carries, embedded in the character, with
// the item in focus for each inventory type of the type list ("Primary",
// "Secondary", ...). A first version: the items, the focus and its delayed
// change, the reuse delays running down, the current item and the queries
// characters make; the focus sounds and the HUD renderers come with the items
// subsystem.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CEnergyItem;
class CInventoryItem;
class CInventoryItemDefinition;
class CLayer;
class CLayerPart;

class CInventory : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventory)
public:
  CInventory();
  ~CInventory() override;

  // Focuses the first item of every type without a focus the first time,
  // then runs the items' reuse delays and the pending focus changes down.
  void Update(CLayerPart* owner, float step);
  // The item renderers are the items subsystem's; nothing to renew yet.
  void UpdateHudRenderers(CLayerPart* owner, CLayer* layer);

  std::uint32_t GetItemCount() const { return m_items.GetCount(); }
  // None when out of range.
  CInventoryItem* GetItem(int index) const;
  // Takes the item over.
  void AddItem(CInventoryItem* item);
  // Deletes the item at the index; the focus of every type stays on the item
  // it was on, and a type whose focused item went focuses its first item.
  void RemoveItem(int index);
  // The focused item of the type, or -1 (also for a type without a record).
  int GetFocusIndex(int inventoryType) const;
  // Focuses the item at once, without a sound.
  void SetFocusIndex(int inventoryType, int index);
  // The number of held items of the type. The first call on an inventory
  // whose focus was never computed focuses the last item of every type.
  int CountOfType(int inventoryType);
  CInventoryItemDefinition* GetFocusedDefinition(int inventoryType) const;
  CInventoryItem* FindItemByDefinition(int definitionIndex) const;
  // The current item: the one added last, kept on its item when others are
  // removed; -1 (and stored so) once the list is empty.
  int GetCurrentIndex() const;
  // Makes the item at the index current; -1 for none.
  void SetCurrentIndex(int index) { m_currentIndex = static_cast<std::uint32_t>(index); }
  // The index of the first item of the definition index; -1 when none.
  int FindIndexByDefinition(int definitionIndex) const;
  // The index of the first item of the same definition as the item; -1 when
  // none (or no item).
  int IndexOfSameDefinition(const CInventoryItem* item) const;
  // Schedules the focus of the type to move to the item once the delay has
  // run. Refused (false) when the type holds fewer than two items or a
  // change is already pending.
  bool SetFocus(int itemIndex, int inventoryType, float delay);
  // SetFocus to the next item of the type after its focus, wrapping.
  bool CycleFocus(int inventoryType, float delay);
  // The first item of the type after start, else the first before it; start
  // itself when there is none.
  int FindNextOfType(int start, int inventoryType) const;
  // The first item of the type in list order; -1 when none.
  int FindFirstOfType(int inventoryType) const;
  // The first battery, or none.
  CEnergyItem* FindBatteryItem() const;

private:
  // The focus of one inventory type, run-time state only.
  struct SFocusRecord {
    float elapsed = 0.0f;
    float delay = 0.0f;
    std::int32_t focused = -1;
    std::int32_t pending = -1;
  };

  static CArrayProperty& ItemArrayDescriptor();
  // The record of the type, grown to the type list's count when the type
  // list has grown since; none for a type outside it.
  SFocusRecord* FocusRecord(int inventoryType);
  const SFocusRecord* FindFocusRecord(int inventoryType) const;
  // The "Inventory Type" of the item's definition; -1 without one.
  int TypeOfItem(int index) const;
  void ComputeFirstFocus();
  void AdvancePendingFocus(int inventoryType, float step);

  TArray<TObjectPtr<CInventoryItem>> m_items;
  // Stored unsigned: none is 0xFFFFFFFF.
  std::uint32_t m_currentIndex = 0xFFFFFFFFu;
  std::vector<SFocusRecord> m_focus;
  bool m_focusValid = false;
};

// Removes count units of the items of the definition from the part's
// inventory: counted items lose quantity and go at 0. False when it holds
// none.
bool ConsumeInventoryItems(CLayerPart* part, int definitionIndex, int count);
// The quantity of the definition's ammunition that the character holds.
int GetAmmunitionCount(CLayerPart* character, const CInventoryItemDefinition* definition);
// The charge of the inventory's first battery; 0 without one.
float GetBatteryCharge(const CInventory* inventory);
CEnergyItem* FindBatteryItem(const CInventory* inventory);
