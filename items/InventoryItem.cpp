/*
 * Implements an item that stores the index of its definition and takes its type, reuse delay and
 * renderers from that entry. The running delay lives in the item itself until LinkTo moves it to a
 * holder's slot, and Unlink brings it back. For a pickup, CanBeAddedTo decides and changes
 * nothing, while AddTo puts a clone into the inventory and removes the held items that it
 * replaces. Objects that listen to the item are told "Delete" when it is destroyed.
 */
#include "items/InventoryItem.h"

#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryDetailRenderer.h"
#include "items/InventoryHUDRenderer.h"
#include "items/InventoryItemDefinition.h"
#include "items/StatsInventoryItem.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPart.h"

#include <cfloat>
#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_PERSISTENT(CInventoryItem, 2.0f, CPersistentObject)

void CInventoryItem::DeclareProperties(CPropertyBuilder<CInventoryItem>& p)
{
  // Written as the definition's name; a name the table lacks fails the load.
  p.AddDescriptor(new CIndexEnumProperty("Definition Index", CFieldAccess::Of(&CInventoryItem::m_definitionIndex), 4,
                                         &GetInventoryDefinitionList, 1, true));
  // Reached through the item, which finds the delay in its holder while held.
  CFieldAccess delay;
  // The pointer is taken as a CPersistentObject first, so that the second cast can adjust the
  // address from that base to the item.
  delay.reach = [](void* object, const CFieldAccess&) -> void* {
    return &static_cast<CInventoryItem*>(static_cast<CPersistentObject*>(object))->Delay();
  };
  p.AddDescriptor(
       new CFloatProperty("Debug/Current Delay", nullptr, delay, sizeof(float), 1, 0.0f, -FLT_MAX, FLT_MAX, 1.0f))
      .Unit("Seconds");
  p.Object("Debug/Broadcaster", &CInventoryItem::m_broadcaster, CBroadcaster::GetStaticClassInfo());
}

CInventoryItem::~CInventoryItem()
{
  // Unlike Unlink, this copies nothing back, as the values end with the item. The holder must
  // still exist here, so it has to outlive the items linked to it.
  if (m_delayHolder != nullptr) {
    m_delayHolder->Forget(m_delaySlot);
  }
  // Taken out first: a listener that leaves while it is told must not free
  // the list under the broadcast.
  std::unique_ptr<CPersistentObject> listeners(m_broadcaster.Release());
  if (auto* broadcaster = static_cast<CBroadcaster*>(listeners.get())) {
    // The derived part of the item is already gone at this point, so a listener may treat the
    // sender only as a plain CInventoryItem.
    broadcaster->Broadcast(this, "Delete");
  }
}

void CInventoryItem::ResetProperties()
{
  // The listeners are links of the running game, not data: a reset must not
  // leave the objects that listen to this item unaware of its later deletion.
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::ResetProperties();
  m_broadcaster.Reset(listeners);
}

void CInventoryItem::CopyPropertiesFrom(const CPersistentObject& other)
{
  // A copy keeps its own listeners: those of the other item listen to that
  // item's end, not to this one's.
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::CopyPropertiesFrom(other);
  // Any list that the copy brought in is replaced by the item's own.
  m_broadcaster.Reset(listeners);
}

void CInventoryItem::AddListener(CPersistentObject* listener)
{
  CBroadcaster::AddListenerTo(m_broadcaster, listener);
}

void CInventoryItem::RemoveListener(CPersistentObject* listener)
{
  CBroadcaster::RemoveListenerFrom(m_broadcaster, listener, false);
}

CBroadcaster* CInventoryItem::GetBroadcaster() const
{
  return m_broadcaster.Get();
}

// Looked up anew on each call, so the item keeps no pointer that emptying the table would leave
// dangling. The result is none for a missing entry or one of another class, and callers have to
// test for it.
CInventoryItemDefinition* CInventoryItem::GetDefinition() const
{
  // Asked for every item on every inventory step: the class records, not RTTI.
  return PersistentCast<CInventoryItemDefinition>(GetInventoryDefinitionTable().GetEntry(m_definitionIndex));
}

int CInventoryItem::GetInventoryType() const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  return definition != nullptr ? definition->GetInventoryType() : -1;
}

const char* CInventoryItem::GetDischargeSequence(CLayerPart*) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  return definition != nullptr ? definition->GetDischargeSequence() : "Shoot1";
}

bool CInventoryItem::IsReady(CLayerPart*) const
{
  // A delay of 0 or below counts as ready, and so does NaN, since it compares false.
  return !(GetReuseDelay() > 0.0f);
}

void CInventoryItem::StartReuseDelay(CLayerPart*)
{
  // The new delay replaces what is left of the old one: 0.3 seconds left and a definition's 2.0
  // give 2.0, not 2.3. Without a definition the running delay stays.
  if (const CInventoryItemDefinition* definition = GetDefinition()) {
    Delay() = definition->GetReuseDelay();
  }
}

void CInventoryItem::Update(CLayerPart*, CInventory*, float step)
{
  CountDownReuseDelay(step);
}

void CInventoryItem::CountDownReuseDelay(float step)
{
  float& delay = Delay();
  delay = CountedDown(delay, step);
}

void CInventoryItem::LinkTo(CHeldItemDelays& holder, std::int32_t slot)
{
  // This must come first: it brings the current values back from an earlier holder. If the field
  // still says 2.0 but the old slot has run down to 0.5, Unlink stores 0.5, and that is what the
  // new slot receives.
  Unlink();
  holder.DelayAt(slot) = m_reuseDelay;
  if (const float* own = OwnTimer()) {
    holder.TimerAt(slot) = *own;
  }
  m_delayHolder = &holder;
  m_delaySlot = slot;
}

void CInventoryItem::Unlink()
{
  if (m_delayHolder == nullptr) {
    return;
  }
  // The slot has to be read before Forget gives it up. Clearing the holder afterwards makes a
  // second Unlink do nothing.
  m_reuseDelay = m_delayHolder->DelayAt(m_delaySlot);
  if (OwnTimer() != nullptr) {
    OwnTimerField() = m_delayHolder->TimerAt(m_delaySlot);
  }
  m_delayHolder->Forget(m_delaySlot);
  m_delayHolder = nullptr;
  m_delaySlot = -1;
}

// Reaches the value through Timer() because LinkTo moves it to the holder; a fixed field would
// show an outdated value while the item is held.
CFloatProperty* CInventoryItem::NewTimerProperty(const char* name, std::uint32_t flags)
{
  CFieldAccess timer;
  timer.reach = [](void* object, const CFieldAccess&) -> void* {
    return &static_cast<CInventoryItem*>(static_cast<CPersistentObject*>(object))->Timer();
  };
  return new CFloatProperty(name, nullptr, timer, sizeof(float), flags, 0.0f, -FLT_MAX, FLT_MAX, 1.0f);
}

// Follows the required items from the definition and tells whether the target is among them; index
// 0 ends the chain. If 5 requires 3 and 3 requires 1, then 5 reaches 3 and 1. The start itself is
// not compared, so 5 reaches 5 only through a loop.
bool CInventoryItem::ChainReaches(int definitionIndex, int target)
{
  std::vector<int> visited;
  for (int link = definitionIndex; link != 0;) {
    const auto* definition =
        dynamic_cast<const CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(link));
    if (definition == nullptr) {
      return false;
    }
    visited.push_back(link);
    link = definition->GetRequiredItem();
    // Tested before the search for repeats, so that a loop leading back to the start can still
    // match it.
    if (link == target && link != 0) {
      return true;
    }
    // A definition met twice means a loop without the target; without this check the walk would
    // not end.
    for (int seen : visited) {
      if (seen == link) {
        return false;
      }
    }
  }
  return false;
}

bool CInventoryItem::CanBeAddedTo(CLayerPart* owner) const
{
  const CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  const CInventoryItemDefinition* definition = GetDefinition();
  // Without this flag a second item of the same definition passes here, and the chain test below
  // does not refuse it either, unless its chain loops.
  if (definition != nullptr && definition->CanOnlyHaveOne() && inventory->IndexOfSameDefinition(this) >= 0) {
    return false;
  }
  // The owner already holds an item that replaces this one.
  for (int index = static_cast<int>(inventory->GetItemCount()) - 1; index >= 0; --index) {
    const CInventoryItem* held = inventory->GetItem(index);
    if (held != nullptr && ChainReaches(held->GetDefinitionIndex(), m_definitionIndex)) {
      return false;
    }
  }
  return true;
}

// Does not ask CanBeAddedTo, so a caller that wants its rules applied has to ask first. This item
// stays where it is; the inventory gets the clone.
void CInventoryItem::AddTo(CLayerPart*, CLayerPart* owner) const
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return;
  }
  auto* copy = dynamic_cast<CInventoryItem*>(Clone());
  // The inventory owns the copy only once AddItem has accepted it; a refused copy is still ours to
  // delete.
  if (copy != nullptr && !inventory->AddItem(copy)) {
    delete copy;
  }
  // Every definition on this item's chain: the first held item of it goes.
  std::vector<int> visited;
  // With 5 requiring 3 and 3 requiring 1, adding 5 removes the first held 3 and the first held 1.
  // The item's own definition counts as passed from the start, so a loop back to it ends the walk
  // before the new copy could be removed.
  for (int link = m_definitionIndex; link != 0;) {
    const auto* definition =
        dynamic_cast<const CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(link));
    if (definition == nullptr) {
      break;
    }
    visited.push_back(link);
    link = definition->GetRequiredItem();
    bool seen = false;
    for (int passed : visited) {
      seen = seen || passed == link;
    }
    if (link == 0 || seen) {
      break;
    }
    if (CInventoryItem* replaced = inventory->FindItemByDefinition(link)) {
      replaced->RemoveFromOwner(owner);
    }
  }
}

void CInventoryItem::RemoveFromOwner(CLayerPart* owner)
{
  if (CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr) {
    inventory->RemoveItem(this);
  }
}

int CInventoryItem::RenderHud(CFrameInterface* target, const SHudRenderValues& values,
                              CInventoryHUDRenderer* fallback) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  if (definition == nullptr) {
    return 0;
  }
  // The cast gives none both for a missing renderer and for one of another kind, so either case
  // goes to the fallback. An item without a definition does not get that far.
  auto* renderer = dynamic_cast<CInventoryHUDRenderer*>(definition->GetHudRenderer());
  if (renderer == nullptr) {
    renderer = fallback;
  }
  return renderer != nullptr ? renderer->Render(target, this, values) : 0;
}

void CInventoryItem::RenderDetail(CFrameInterface* target, int x, int y, const CInventory* inventory) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  if (auto* renderer =
          definition != nullptr ? dynamic_cast<CInventoryDetailRenderer*>(definition->GetDetailRenderer()) : nullptr) {
    renderer->Render(this, target, x, y, inventory);
  }
}

// This item's definition supplies the renderer, while the line describes the item passed in. A
// returned record belongs to the caller.
CStatsInventoryItem* CInventoryItem::GetDetailText(const CInventoryItem* item, const CInventory* inventory) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  if (definition == nullptr || item == nullptr) {
    return nullptr;
  }
  auto* renderer = dynamic_cast<CInventoryDetailRenderer*>(definition->GetDetailRenderer());
  CStatsInventoryItem* record = renderer != nullptr ? renderer->GetDetailText(item, inventory) : nullptr;
  if (record == nullptr) {
    const int quantity = item->GetQuantity();
    CRefString text;
    // A negative quantity marks an item without a count and shows as "Qty 1"; a count of 0 shows
    // as "Qty 0".
    text.AppendFormat("Qty %u", static_cast<unsigned>(quantity < 0 ? 1 : quantity));
    record = new CStatsInventoryItem();
    record->SetCategory(CStatsInventoryItem::CategoryGeneralItem);
    record->SetLabelText(GetInventoryEntryShortName(item->GetDefinitionIndex()).c_str());
    record->SetLabelColor(CStatsInventoryItem::ColorBlue);
    record->SetQuantityText(text.GetText());
    record->SetQuantityColor(CStatsInventoryItem::ColorBlue);
  }
  // The category decides, not the address, so a renderer may also hide an item with a new record
  // of its own. The general line made above has another category and passes.
  if (record->GetCategory() == CStatsInventoryItem::CategoryNotAnItem) {
    // The shared hidden record is never deleted; a renderer's own is.
    if (record != &CStatsInventoryItem::NotAnItem()) {
      delete record;
    }
    return nullptr;
  }
  return record;
}
