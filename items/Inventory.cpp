#include "items/Inventory.h"

#include "core/PropertyBuilder.h"
#include "items/EnergyItem.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/LayerPart.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CInventory, 1.0f, CPersistentObject)

void CInventory::DeclareProperties(CPropertyBuilder<CInventory>& p)
{
  p.Array("Items", &CInventory::m_items, ObjectElement("Item", CInventoryItem::GetStaticClassInfo()));
  p.Int("Focus/Primary", &CInventory::m_primaryFocus, -1);
  p.Int("Focus/Secondary", &CInventory::m_secondaryFocus, -1);
  p.Unsigned("Cur Focus Index", &CInventory::m_currentIndex, 0xFFFFFFFFu);
}

CInventory::CInventory() = default;
CInventory::~CInventory() = default;

CArrayProperty& CInventory::ItemArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Items"));
  return *descriptor;
}

void CInventory::Update(CLayerPart* owner, float step)
{
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    if (CInventoryItem* item = m_items[i].Get()) {
      item->Update(owner, this, step);
    }
  }
  CountDownFocusCycles(step);
}

void CInventory::CountDownFocusCycles(float step)
{
  for (int type = 0; type < kInventoryTypeCount; ++type) {
    float& delay = m_focusCycleDelay[type];
    if (delay < 0.0f) {
      continue;
    }
    delay -= step;
    if (delay <= 0.0f) {
      delay = -1.0f;
      SetFocusIndex(type, FindNextOfType(type));
    }
  }
}

void CInventory::CycleFocus(int inventoryType, float delay)
{
  if (inventoryType >= 0 && inventoryType < kInventoryTypeCount) {
    // A delay of 0 still waits for the next update, as a scheduled move does.
    m_focusCycleDelay[inventoryType] = delay > 0.0f ? delay : 0.0f;
  }
}

bool CInventory::IsOfType(int index, int inventoryType) const
{
  const CInventoryItem* item = GetItem(index);
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  return definition != nullptr && definition->GetInventoryType() == inventoryType;
}

int CInventory::FindFirstOfType(int inventoryType) const
{
  for (std::uint32_t index = 0; index < m_items.GetCount(); ++index) {
    if (IsOfType(static_cast<int>(index), inventoryType)) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

int CInventory::FindNextOfType(int inventoryType) const
{
  const int focus = GetFocusIndex(inventoryType);
  const int count = static_cast<int>(m_items.GetCount());
  for (int step = 1; step <= count; ++step) {
    const int index = (focus + step + count) % count;
    if (index != focus && IsOfType(index, inventoryType)) {
      return index;
    }
  }
  return focus;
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
}

void CInventory::RemoveItem(int index)
{
  if (GetItem(index) == nullptr) {
    return;
  }
  ItemArrayDescriptor().RemoveElement(PropertyTarget(this), static_cast<std::uint32_t>(index));
  const auto removed = static_cast<std::uint32_t>(index);
  if (m_currentIndex != 0xFFFFFFFFu) {
    if (removed < m_currentIndex) {
      --m_currentIndex;
    } else if (removed == m_currentIndex) {
      m_currentIndex = 0;
    }
  }
  for (std::int32_t* focus : {&m_primaryFocus, &m_secondaryFocus}) {
    if (*focus == index) {
      *focus = -1;
    } else if (*focus > index) {
      --*focus;
    }
  }
  if (m_items.GetCount() == 0) {
    m_currentIndex = 0xFFFFFFFFu;
  }
}

int CInventory::GetCurrentIndex() const
{
  if (m_items.GetCount() == 0) {
    return -1;
  }
  return static_cast<std::int32_t>(m_currentIndex);
}

const std::int32_t* CInventory::FocusOf(int inventoryType) const
{
  switch (inventoryType) {
  case 0:
    return &m_primaryFocus;
  case 1:
    return &m_secondaryFocus;
  default:
    return nullptr;
  }
}

int CInventory::GetFocusIndex(int inventoryType) const
{
  const std::int32_t* focus = FocusOf(inventoryType);
  return focus != nullptr && GetItem(*focus) != nullptr ? *focus : -1;
}

void CInventory::SetFocusIndex(int inventoryType, int index)
{
  if (inventoryType == 0) {
    m_primaryFocus = index;
  } else if (inventoryType == 1) {
    m_secondaryFocus = index;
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
