#include "items/Inventory.h"

#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "items/AmmunitionInventoryItem.h"
#include "items/BatteryInventoryItem.h"
#include "items/CountInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/InventoryItemHolder.h"
#include "items/InventoryTypeDefinition.h"
#include "items/RepeatedSum.h"
#include "kernel/LayerPart.h"
#include "sound/SoundBank.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CInventory, 5.0f, CPersistentObject)

namespace
{
// The inventory type of the item's definition; -1 without one.
int TypeOf(const CInventoryItem* item)
{
  return item != nullptr ? item->GetInventoryType() : -1;
}
} // namespace

void CInventory::DeclareProperties(CPropertyBuilder<CInventory>& p)
{
  using C = CInventory;
  p.Array("Inventory List", &C::m_items, ObjectElement("Inventory Item", CInventoryItem::GetStaticClassInfo()));
  p.Array("Discovered/Discovered Items", &C::m_discovered, EnumElement("Discovered Item", &GetInventoryDefinitionList));
  p.Array("Disposed Items", &C::m_disposed, ObjectElement("Disposed Item", CInventoryItem::GetStaticClassInfo()));
  p.Unsigned("Cur Focus Index", &C::m_currentIndex, 0xFFFFFFFFu);
}

// The records follow the type list as it is when the inventory is made.
CInventory::CInventory() : m_focus(static_cast<std::size_t>(std::max(GetInventoryTypeTable().GetCount(), 0))) {}
CInventory::~CInventory() = default;

CArrayProperty& CInventory::ItemArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Inventory List"));
  return *descriptor;
}

CArrayProperty& CInventory::DisposedArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Disposed Items"));
  return *descriptor;
}

bool CInventory::Append(CArrayProperty& array, CInventoryItem* item)
{
  auto* slot = static_cast<TObjectPtr<CInventoryItem>*>(array.AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    return false;
  }
  slot->Reset(item);
  return true;
}

void CInventory::DeleteDisposed()
{
  // Asked after every step, and almost always with none: answered before
  // the array's descriptor is reached.
  if (m_disposed.GetCount() == 0) {
    return;
  }
  // Taken out of the array before they go: an item's listeners may look at
  // the inventory while they are told of its deletion.
  while (m_disposed.GetCount() > 0) {
    const std::uint32_t last = m_disposed.GetCount() - 1;
    CPersistentObject* item = m_disposed[last].Release();
    DisposedArrayDescriptor().RemoveElement(PropertyTarget(this), last);
    delete item;
  }
}

void CInventory::Clear()
{
  DeleteDisposed();
  while (m_items.GetCount() > 0) {
    const std::uint32_t last = m_items.GetCount() - 1;
    CPersistentObject* item = m_items[last].Release();
    ItemArrayDescriptor().RemoveElement(PropertyTarget(this), last);
    delete item;
  }
  for (SFocusRecord& record : m_focus) {
    record = SFocusRecord();
  }
  m_focusPending = false;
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
  return TypeOf(GetItem(index));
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
  if (m_heldDelays.CountDownAll(m_items, step)) {
    // Every item's step was its countdowns, which change no focus: the
    // pending changes advance once per held item of their type, as below,
    // with the types counted beside the delays.
    if (m_focusPending) {
      bool stillPending = false;
      for (std::size_t type = 0; type < m_focus.size(); ++type) {
        SFocusRecord& record = m_focus[type];
        if (record.pending != -1) {
          AdvanceRecordBy(record, step, m_heldDelays.CountOfType(static_cast<std::int32_t>(type)));
          stillPending = stillPending || record.pending != -1;
        }
      }
      m_focusPending = stillPending;
    }
  } else {
    UpdateEachItem(owner, step);
  }
  DeleteDisposed();
}

void CInventory::UpdateEachItem(CLayerPart* owner, float step)
{
  // The list changed since the delays were linked (an item added or
  // removed, the inventory loaded or copied): the items' steps count down
  // through the new links.
  if (!m_heldDelays.Matches(m_items)) {
    m_heldDelays.Relink(m_items);
  }
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    if (CInventoryItem* item = GetItem(static_cast<int>(i))) {
      item->Update(owner, this, step);
      // Once per held item of the type: a type of k items advances k steps.
      // Most steps have no change pending: then no item's type is looked up.
      if (m_focusPending) {
        AdvancePendingFocus(TypeOf(item), step);
      }
    }
  }
  m_focusPending = HasPendingFocus();
}

bool CInventory::HasPendingFocus() const
{
  return std::any_of(m_focus.begin(), m_focus.end(), [](const SFocusRecord& record) { return record.pending != -1; });
}

void CInventory::AdvancePendingFocus(int inventoryType, float step)
{
  // Asked once per item: a type without a record has no change pending, so
  // no record is grown here.
  if (inventoryType < 0 || static_cast<std::size_t>(inventoryType) >= m_focus.size()) {
    return;
  }
  SFocusRecord& record = m_focus[static_cast<std::size_t>(inventoryType)];
  if (record.pending != -1) {
    AdvanceRecord(record, step);
  }
}

void CInventory::AdvanceRecord(SFocusRecord& record, float step)
{
  if (!(record.elapsed > record.delay)) {
    record.elapsed += step;
  }
  if (record.elapsed >= record.delay) {
    record.focused = record.pending;
    record.pending = -1;
  }
}

void CInventory::AdvanceRecordBy(SFocusRecord& record, float step, std::uint32_t count)
{
  // Every rounded step moves the elapsed time the same way, so when the sum
  // of all the steps stays below the delay so did each partial sum, and no
  // step completed the change; else the steps run one by one up to the one
  // that completes it.
  if (count > 0 && record.elapsed < record.delay) {
    const float elapsed = CRepeatedSum::Of(record.elapsed, step, count);
    if (elapsed < record.delay) {
      record.elapsed = elapsed;
      return;
    }
  }
  for (; count > 0 && record.pending != -1; --count) {
    AdvanceRecord(record, step);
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
  SFocusRecord* record = CountOfType(inventoryType) > 1 ? FocusRecord(inventoryType) : nullptr;
  if (record == nullptr || record->pending != -1) {
    GetSoundBank().PlaySound("No Inventory Cycle.wav");
    return false;
  }
  record->elapsed = 0.0f;
  record->delay = delay;
  record->pending = itemIndex;
  m_focusPending = true;
  // The packed types stand in for the items' own while the change runs.
  if (m_heldDelays.Matches(m_items)) {
    m_heldDelays.RefreshTypes();
  }
  const int sound = FocusSound(itemIndex, inventoryType);
  if (sound > 0) {
    GetSoundBank().PlaySoundAt(sound);
  }
  return true;
}

int CInventory::FocusSound(int itemIndex, int inventoryType)
{
  const CInventoryItem* item = GetItem(itemIndex);
  const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  CSoundBank& bank = GetSoundBank();
  const auto isSilent = [&bank](int sound) {
    const char* name = sound >= 0 && sound < bank.GetCount() ? bank.GetName(sound) : nullptr;
    return name == nullptr || CompareNamesNoCase(name, "!None.wav") == 0;
  };
  int sound = definition != nullptr ? definition->GetSwitchInventorySound() : -1;
  if (isSilent(sound)) {
    const auto* type = dynamic_cast<CInventoryTypeDefinition*>(GetInventoryTypeTable().GetEntry(inventoryType));
    sound = type != nullptr ? type->GetDefaultSelectSound() : -1;
  }
  return isSilent(sound) ? -1 : sound;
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
  // Asked for every item on every inventory step: the class records, not RTTI.
  return PersistentCast<CInventoryItem>(m_items[static_cast<std::uint32_t>(index)].GetObject());
}

bool CInventory::AddItem(CInventoryItem* item)
{
  if (item == nullptr) {
    return false;
  }
  const CInventoryItemDefinition* definition = item->GetDefinition();
  if (definition != nullptr && definition->CanOnlyHaveOne() && IndexOfSameDefinition(item) >= 0) {
    return false;
  }
  if (!Append(ItemArrayDescriptor(), item)) {
    return false;
  }
  m_currentIndex = m_items.GetCount() - 1;
  if (SFocusRecord* record = FocusRecord(TypeOfItem(static_cast<int>(m_currentIndex)))) {
    record->focused = static_cast<std::int32_t>(m_currentIndex);
  }
  return true;
}

void CInventory::RemoveItem(const CInventoryItem* item)
{
  for (std::uint32_t i = 0; item != nullptr && i < m_items.GetCount(); ++i) {
    if (m_items[i].Get() == item) {
      RemoveAt(static_cast<int>(i));
      return;
    }
  }
}

void CInventory::RemoveAt(int index)
{
  CInventoryItem* item = GetItem(index);
  if (item == nullptr) {
    return;
  }
  const int type = TypeOfItem(index);
  SFocusRecord* typeRecord = FocusRecord(type);
  if (typeRecord != nullptr && typeRecord->focused == index) {
    typeRecord->focused = -1;
  }
  // Kept until the end of the next update: the item may be the one running.
  m_items[static_cast<std::uint32_t>(index)].Release();
  ItemArrayDescriptor().RemoveElement(PropertyTarget(this), static_cast<std::uint32_t>(index));
  if (!Append(DisposedArrayDescriptor(), item)) {
    delete item;
  }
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
  m_focusPending = HasPendingFocus();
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

CBatteryInventoryItem* CInventory::FindBatteryItem() const
{
  return static_cast<CBatteryInventoryItem*>(FindItemOfClass(CBatteryInventoryItem::GetStaticClassInfo()));
}

bool ConsumeInventoryItems(CLayerPart* part, int definitionIndex, int count)
{
  CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  if (inventory == nullptr || count == 0 || inventory->FindItemByDefinition(definitionIndex) == nullptr) {
    return false;
  }
  while (count > 0) {
    CInventoryItem* item = inventory->FindItemByDefinition(definitionIndex);
    if (item == nullptr) {
      break;
    }
    if (auto* counted = dynamic_cast<CCountInventoryItem*>(item)) {
      counted->Consume(part, count);
      if (counted->GetQuantity() == 0) {
        counted->RemoveFromOwner(part);
      }
      break;
    }
    item->RemoveFromOwner(part);
    --count;
  }
  return true;
}

int GetAmmunitionCount(CLayerPart* character, const CInventoryItemDefinition* definition)
{
  const CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  if (inventory == nullptr || definition == nullptr || !definition->UsesAmmunition()) {
    return 0;
  }
  // Rounds are only what an ammunition item holds: a counted item of another
  // class under the same definition is no ammunition.
  const auto* ammunition =
      dynamic_cast<const CAmmunitionInventoryItem*>(inventory->FindItemByDefinition(definition->GetAmmunition()));
  return ammunition != nullptr ? ammunition->GetQuantity() : 0;
}

float GetBatteryCharge(const CInventory* inventory)
{
  const CBatteryInventoryItem* battery = FindBatteryItem(inventory);
  return battery != nullptr ? battery->GetCurrentCharge() : 0.0f;
}

CBatteryInventoryItem* FindBatteryItem(const CInventory* inventory)
{
  return inventory != nullptr ? inventory->FindBatteryItem() : nullptr;
}

int CInventory::IndexOfSameDefinition(const CInventoryItem* item) const
{
  return item != nullptr ? FindIndexByDefinition(item->GetDefinitionIndex()) : -1;
}

int CInventory::CountQuantity(int definitionIndex) const
{
  int count = 0;
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    const CInventoryItem* item = m_items[i].Get();
    if (item != nullptr && item->GetDefinitionIndex() == definitionIndex) {
      const int quantity = item->GetQuantity();
      count += quantity == -1 ? 1 : quantity;
    }
  }
  return count;
}

int CInventory::IndexOfDefinitionObject(const CInventoryItemDefinition* definition) const
{
  for (std::uint32_t i = 0; definition != nullptr && i < m_items.GetCount(); ++i) {
    const CInventoryItem* item = m_items[i].Get();
    if (item != nullptr && item->GetDefinition() == definition) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CInventoryItem* CInventory::FindItemByDefinitionObject(const CInventoryItemDefinition* definition) const
{
  return GetItem(IndexOfDefinitionObject(definition));
}

CInventoryItem* CInventory::FindItemOfClass(const CClassInfo* classInfo) const
{
  for (std::uint32_t i = 0; classInfo != nullptr && i < m_items.GetCount(); ++i) {
    CInventoryItem* item = m_items[i].Get();
    if (item != nullptr && item->IsKindOf(classInfo)) {
      return item;
    }
  }
  return nullptr;
}

void CInventory::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (CompareTrimmed(key, "Inventory Holders") != 0) {
    CPersistentObject::ReadUnknownKey(key, value, file);
    return;
  }
  char buffer[kTextLineSize];
  // The block's "{", then one holder per class-name line up to its "}"; a
  // block cut short ends at the end of the data.
  const char* line = ReadTrimmedLine(file, buffer);
  for (line = line != nullptr ? ReadTrimmedLine(file, buffer) : nullptr; line != nullptr && line[0] != '}';
       line = ReadTrimmedLine(file, buffer)) {
    CInventoryItemHolder holder;
    holder.ResetProperties();
    ReadObjectText(&holder, file);
    if (CInventoryItem* item = holder.ReleaseItem()) {
      if (!Append(ItemArrayDescriptor(), item)) {
        delete item;
      }
    }
  }
  if (line == nullptr) {
    file.MarkEndedInsideBlock();
  }
}
