#include "items/Inventory.h"

#include "core/PropertyBuilder.h"
#include "items/EnergyItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/LayerPart.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CInventory, 1.0f, CPersistentObject)

void CInventory::DeclareProperties(CPropertyBuilder<CInventory>& p)
{
  p.Array("Items", &CInventory::m_items, ObjectElement("Item", CInventoryItem::GetStaticClassInfo()));
  p.Unsigned("Cur Focus Index", &CInventory::m_currentIndex, 0xFFFFFFFFu);
}

// The records follow the type list as it is when the inventory is made.
CInventory::CInventory() : m_focus(static_cast<std::size_t>(std::max(GetInventoryTypeTable().GetCount(), 0))) {}
CInventory::~CInventory() = default;

CArrayProperty& CInventory::ItemArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Items"));
  return *descriptor;
}

CInventory::SFocusRecord* CInventory::FocusRecord(int inventoryType)
{
  if (inventoryType < 0) {
    return nullptr;
  }
  const auto type = static_cast<std::size_t>(inventoryType);
  // Inventories made before the type list was filled (characters of a map
  // read at start-up) catch up here rather than lose every focus.
  const int typeCount = GetInventoryTypeTable().GetCount();
  if (type >= m_focus.size() && inventoryType < typeCount) {
    m_focus.resize(static_cast<std::size_t>(typeCount));
  }
  return type < m_focus.size() ? &m_focus[type] : nullptr;
}

const CInventory::SFocusRecord* CInventory::FindFocusRecord(int inventoryType) const
{
  if (inventoryType < 0 || static_cast<std::size_t>(inventoryType) >= m_focus.size()) {
    return nullptr;
  }
  return &m_focus[static_cast<std::size_t>(inventoryType)];
}

int CInventory::TypeOfItem(int index) const
{
  const CInventoryItem* item = GetItem(index);
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  return definition != nullptr ? definition->GetInventoryType() : -1;
}

void CInventory::ComputeFirstFocus()
{
  for (int index = 0; index < static_cast<int>(m_items.GetCount()); ++index) {
    SFocusRecord* record = FocusRecord(TypeOfItem(index));
    if (record != nullptr && record->focused == -1) {
      record->focused = index;
    }
  }
  m_focusValid = true;
}

void CInventory::Update(CLayerPart* owner, float step)
{
  if (!m_focusValid) {
    ComputeFirstFocus();
  }
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    if (CInventoryItem* item = m_items[i].Get()) {
      item->Update(owner, this, step);
      // Once per held item of the type: a type of k items advances k steps.
      AdvancePendingFocus(TypeOfItem(static_cast<int>(i)), step);
    }
  }
}

void CInventory::AdvancePendingFocus(int inventoryType, float step)
{
  SFocusRecord* record = FocusRecord(inventoryType);
  if (record == nullptr || record->pending == -1) {
    return;
  }
  if (!(record->elapsed > record->delay)) {
    record->elapsed += step;
  }
  if (record->elapsed >= record->delay) {
    record->focused = record->pending;
    record->pending = -1;
  }
}

int CInventory::CountOfType(int inventoryType)
{
  if (!m_focusValid) {
    for (int index = 0; index < static_cast<int>(m_items.GetCount()); ++index) {
      if (SFocusRecord* record = FocusRecord(TypeOfItem(index))) {
        record->focused = index;
      }
    }
    m_focusValid = true;
  }
  int count = 0;
  for (int index = 0; index < static_cast<int>(m_items.GetCount()); ++index) {
    count += TypeOfItem(index) == inventoryType && inventoryType >= 0 ? 1 : 0;
  }
  return count;
}

bool CInventory::SetFocus(int itemIndex, int inventoryType, float delay)
{
  if (CountOfType(inventoryType) <= 1) {
    return false;
  }
  SFocusRecord* record = FocusRecord(inventoryType);
  if (record == nullptr || record->pending != -1) {
    return false;
  }
  record->elapsed = 0.0f;
  record->delay = delay;
  record->pending = itemIndex;
  return true;
}

bool CInventory::CycleFocus(int inventoryType, float delay)
{
  return SetFocus(FindNextOfType(GetFocusIndex(inventoryType), inventoryType), inventoryType, delay);
}

int CInventory::FindFirstOfType(int inventoryType) const
{
  for (int index = 0; inventoryType >= 0 && index < static_cast<int>(m_items.GetCount()); ++index) {
    if (TypeOfItem(index) == inventoryType) {
      return index;
    }
  }
  return -1;
}

int CInventory::FindNextOfType(int start, int inventoryType) const
{
  const int count = static_cast<int>(m_items.GetCount());
  for (int index = start + 1; index < count; ++index) {
    if (TypeOfItem(index) == inventoryType) {
      return index;
    }
  }
  for (int index = 0; index < start && index < count; ++index) {
    if (TypeOfItem(index) == inventoryType) {
      return index;
    }
  }
  return start;
}

void CInventory::UpdateHudRenderers(CLayerPart*, CLayer*) {}

CInventoryItem* CInventory::GetItem(int index) const
{
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_items.GetCount()) {
    return nullptr;
  }
  return m_items[static_cast<std::uint32_t>(index)].Get();
}

void CInventory::AddItem(CInventoryItem* item)
{
  auto* slot = static_cast<TObjectPtr<CInventoryItem>*>(ItemArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    delete item;
    return;
  }
  slot->Reset(item);
  m_currentIndex = m_items.GetCount() - 1;
  if (SFocusRecord* record = FocusRecord(TypeOfItem(static_cast<int>(m_currentIndex)))) {
    record->focused = static_cast<std::int32_t>(m_currentIndex);
  }
}

void CInventory::RemoveItem(int index)
{
  if (GetItem(index) == nullptr) {
    return;
  }
  const int type = TypeOfItem(index);
  SFocusRecord* typeRecord = FocusRecord(type);
  if (typeRecord != nullptr && typeRecord->focused == index) {
    typeRecord->focused = -1;
  }
  ItemArrayDescriptor().RemoveElement(PropertyTarget(this), static_cast<std::uint32_t>(index));
  for (SFocusRecord& record : m_focus) {
    if (record.focused != -1 && record.focused >= index) {
      --record.focused;
    }
    // A pending change follows its item too, so that it never lands on
    // another item or past the list.
    if (record.pending == index) {
      record.pending = -1;
    } else if (record.pending > index) {
      --record.pending;
    }
  }
  const auto removed = static_cast<std::uint32_t>(index);
  if (m_currentIndex != 0xFFFFFFFFu) {
    if (removed < m_currentIndex) {
      --m_currentIndex;
    } else if (removed == m_currentIndex) {
      m_currentIndex = 0;
    }
  }
  if (typeRecord != nullptr && typeRecord->focused == -1) {
    typeRecord->focused = FindFirstOfType(type);
  }
}

int CInventory::GetCurrentIndex() const
{
  if (m_items.GetCount() == 0) {
    return -1;
  }
  return static_cast<std::int32_t>(m_currentIndex);
}

int CInventory::GetFocusIndex(int inventoryType) const
{
  const SFocusRecord* record = FindFocusRecord(inventoryType);
  return record != nullptr ? record->focused : -1;
}

void CInventory::SetFocusIndex(int inventoryType, int index)
{
  if (SFocusRecord* record = FocusRecord(inventoryType)) {
    record->focused = index;
  }
}

CInventoryItemDefinition* CInventory::GetFocusedDefinition(int inventoryType) const
{
  const CInventoryItem* item = GetItem(GetFocusIndex(inventoryType));
  return item != nullptr ? item->GetDefinition() : nullptr;
}

CInventoryItem* CInventory::FindItemByDefinition(int definitionIndex) const
{
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    CInventoryItem* item = m_items[i].Get();
    if (item != nullptr && item->GetDefinitionIndex() == definitionIndex) {
      return item;
    }
  }
  return nullptr;
}

int CInventory::FindIndexByDefinition(int definitionIndex) const
{
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    const CInventoryItem* item = m_items[i].Get();
    if (item != nullptr && item->GetDefinitionIndex() == definitionIndex) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CEnergyItem* CInventory::FindBatteryItem() const
{
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    if (auto* battery = dynamic_cast<CEnergyItem*>(m_items[i].Get())) {
      return battery;
    }
  }
  return nullptr;
}

bool ConsumeInventoryItems(CLayerPart* part, int definitionIndex, int count)
{
  CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  if (inventory == nullptr || inventory->FindItemByDefinition(definitionIndex) == nullptr) {
    return false;
  }
  for (int i = 0; count > 0 && i < static_cast<int>(inventory->GetItemCount());) {
    CInventoryItem* item = inventory->GetItem(i);
    if (item == nullptr || item->GetDefinitionIndex() != definitionIndex) {
      ++i;
      continue;
    }
    const int taken = std::clamp(item->GetQuantity(), 0, count);
    item->SetQuantity(item->GetQuantity() - taken);
    count -= taken;
    if (item->GetQuantity() > 0) {
      ++i;
      continue;
    }
    inventory->RemoveItem(i);
  }
  return true;
}

int GetAmmunitionCount(CLayerPart* character, const CInventoryItemDefinition* definition)
{
  const CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  if (inventory == nullptr || definition == nullptr || !definition->UsesAmmunition()) {
    return 0;
  }
  int count = 0;
  for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
    const CInventoryItem* item = inventory->GetItem(static_cast<int>(i));
    if (item != nullptr && item->GetDefinitionIndex() == definition->GetAmmunition()) {
      count += item->GetQuantity();
    }
  }
  return count;
}

float GetBatteryCharge(const CInventory* inventory)
{
  const CEnergyItem* battery = FindBatteryItem(inventory);
  return battery != nullptr ? battery->GetCurrentCharge() : 0.0f;
}

CEnergyItem* FindBatteryItem(const CInventory* inventory)
{
  return inventory != nullptr ? inventory->FindBatteryItem() : nullptr;
}

int CInventory::IndexOfSameDefinition(const CInventoryItem* item) const
{
  return item != nullptr ? FindIndexByDefinition(item->GetDefinitionIndex()) : -1;
}
