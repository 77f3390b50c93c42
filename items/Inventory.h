#pragma once
// CInventory: the items a character carries, embedded in the character, with
// the item in focus for each inventory type ("Primary", "Secondary"). A first
// version: the items, the focus and its delayed cycling, the reuse delays
// running down, the current item and the queries characters make; the focus
// sounds and the HUD renderers come with the items subsystem.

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

  // Runs the items' reuse delays and the scheduled focus moves down.
  void Update(CLayerPart* owner, float step);
  // The item renderers are the items subsystem's; nothing to renew yet.
  void UpdateHudRenderers(CLayerPart* owner, CLayer* layer);

  std::uint32_t GetItemCount() const { return m_items.GetCount(); }
  // None when out of range.
  CInventoryItem* GetItem(int index) const;
  // Takes the item over.
  void AddItem(CInventoryItem* item);
  // Deletes the item at the index; the focus of every type stays on the item
  // it was on (a focus on the removed item is lost).
  void RemoveItem(int index);
  // The focused item of the type, or -1.
  int GetFocusIndex(int inventoryType) const;
  void SetFocusIndex(int inventoryType, int index);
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
  // Moves the focus of the type to the next item of that type once the
  // delay has run; a later request replaces the one still waiting.
  void CycleFocus(int inventoryType, float delay);
  // The next item of the type after the focus (wrapping); the focus itself
  // when no other item has the type.
  int FindNextOfType(int inventoryType) const;
  // The first item of the type in list order; -1 when none.
  int FindFirstOfType(int inventoryType) const;
  // The first battery, or none.
  CEnergyItem* FindBatteryItem() const;

private:
  static CArrayProperty& ItemArrayDescriptor();
  // The focus field of the type; none for a type past the list.
  const std::int32_t* FocusOf(int inventoryType) const;
  bool IsOfType(int index, int inventoryType) const;
  void CountDownFocusCycles(float step);

  TArray<TObjectPtr<CInventoryItem>> m_items;
  std::int32_t m_primaryFocus = -1;
  std::int32_t m_secondaryFocus = -1;
  // Stored unsigned: none is 0xFFFFFFFF.
  std::uint32_t m_currentIndex = 0xFFFFFFFFu;
  // Seconds until the focus of each type moves on; below 0 when no move waits.
  float m_focusCycleDelay[kInventoryTypeCount] = {-1.0f, -1.0f};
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
