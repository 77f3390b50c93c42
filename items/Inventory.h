#pragma once
// CInventory: the items a character carries, embedded in the character, with
// the item in focus for each inventory type of the type list ("Primary",
// "Secondary", ...), the current item, the definitions the holder has
// discovered and the items removed but not yet deleted. A removed item lives
// on until the end of the next update, so an item may remove itself from
// within its own operations. Older files list the items in an "Inventory
// Holders" block, which still loads. The HUD renderers come later.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "items/HeldItemDelays.h"

#include <cstdint>
#include <vector>

class CBatteryInventoryItem;
class CClassInfo;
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
  // runs the items' reuse delays and the pending focus changes down, then
  // deletes the items removed since the last update.
  void Update(CLayerPart* owner, float step);
  // Deletes the disposed and the held items (the last first) and clears every
  // focus record; the discovered items and the current index stay.
  void Clear();
  // The item renderers are the items subsystem's; nothing to renew yet.
  void UpdateHudRenderers(CLayerPart* owner, CLayer* layer);

  std::uint32_t GetItemCount() const { return m_items.GetCount(); }
  // None when out of range.
  CInventoryItem* GetItem(int index) const;
  // Takes the item over, makes it current and focuses it in its type. A
  // second item of a "Can Only Have One" definition is refused (false), and
  // stays the caller's.
  bool AddItem(CInventoryItem* item);
  // Moves the item at the index to the disposed items (deleted at the end of
  // the next update); the focus of every type stays on the item it was on, and
  // a type whose focused item went focuses its first item.
  void RemoveAt(int index);
  // RemoveAt for the item; nothing for an item the inventory does not hold.
  void RemoveItem(const CInventoryItem* item);
  // An index given to RemoveItem would pass as a null item and remove nothing.
  void RemoveItem(int index) = delete;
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
  CBatteryInventoryItem* FindBatteryItem() const;
  // The sum of the quantities of the definition's items, an item without a
  // count counting 1.
  int CountQuantity(int definitionIndex) const;
  // The first item whose definition is that object (its index, or -1 / none).
  int IndexOfDefinitionObject(const CInventoryItemDefinition* definition) const;
  CInventoryItem* FindItemByDefinitionObject(const CInventoryItemDefinition* definition) const;
  // The first item of the class or a class derived from it; none when none.
  CInventoryItem* FindItemOfClass(const CClassInfo* classInfo) const;
  std::uint32_t GetDisposedCount() const { return m_disposed.GetCount(); }
  std::uint32_t GetDiscoveredCount() const { return m_discovered.GetCount(); }
  // Reads the "Inventory Holders" block of older files into the item list.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

private:
  // The focus of one inventory type, run-time state only.
  struct SFocusRecord {
    float elapsed = 0.0f;
    float delay = 0.0f;
    std::int32_t focused = -1;
    std::int32_t pending = -1;
  };

  static CArrayProperty& ItemArrayDescriptor();
  static CArrayProperty& DisposedArrayDescriptor();
  // Appends the item to the array's end; false (the item untouched) when the
  // array cannot grow.
  bool Append(CArrayProperty& array, CInventoryItem* item);
  void DeleteDisposed();
  // The item sound of a focus change, else the type's select sound; none
  // when both are "!None.wav".
  int FocusSound(int itemIndex, int inventoryType);
  // The record of the type, grown to the type list's count when the type
  // list has grown since; none for a type outside it.
  SFocusRecord* FocusRecord(int inventoryType);
  const SFocusRecord* FindFocusRecord(int inventoryType) const;
  // The "Inventory Type" of the item's definition; -1 without one.
  int TypeOfItem(int index) const;
  void ComputeFirstFocus();
  void AdvancePendingFocus(int inventoryType, float step);
  // One item's advance of a pending change.
  static void AdvanceRecord(SFocusRecord& record, float step);
  // The advances of the count of items in turn, as the items' steps would
  // make them.
  static void AdvanceRecordBy(SFocusRecord& record, float step, std::uint32_t count);
  // Each item's own step, with the pending focus changes advanced after it.
  void UpdateEachItem(CLayerPart* owner, float step);
  // Whether any type waits for a focus change.
  bool HasPendingFocus() const;

  TArray<TObjectPtr<CInventoryItem>> m_items;
  TArray<std::int32_t> m_discovered;
  TArray<TObjectPtr<CInventoryItem>> m_disposed;
  // Stored unsigned: none is 0xFFFFFFFF.
  std::uint32_t m_currentIndex = 0xFFFFFFFFu;
  std::vector<SFocusRecord> m_focus;
  bool m_focusValid = false;
  // Whether any type may wait for a focus change: set when one is scheduled,
  // brought up to date after each step and each removal.
  bool m_focusPending = false;
  // After the item arrays: it hands the items their delays back before they go.
  CHeldItemDelays m_heldDelays;
};

// Removes count units of the items of the definition from the part's
// inventory: counted items lose quantity and go at 0. False when it holds
// none.
bool ConsumeInventoryItems(CLayerPart* part, int definitionIndex, int count);
// The rounds of the first held item of the definition's "Ammunition"; 0
// when the definition names none or that item is no ammunition item.
int GetAmmunitionCount(CLayerPart* character, const CInventoryItemDefinition* definition);
// The charge of the inventory's first battery; 0 without one.
float GetBatteryCharge(const CInventory* inventory);
CBatteryInventoryItem* FindBatteryItem(const CInventory* inventory);
