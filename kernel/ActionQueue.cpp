#include "kernel/ActionQueue.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "kernel/Action.h"
#include "kernel/ActionQueueItem.h"
#include "kernel/ActionTrace.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

#include <cstdio>
#include <memory>

IMPLEMENT_PERSISTENT(CActionQueue, 3.0f, CPersistentObject)

namespace
{
// The item array. Each item takes at least a class name's length, the tag
// and the signature in the binary form: a damaged count that promises more
// items than the bytes left could hold is refused before any is read.
class CItemArrayProperty : public CArrayProperty
{
public:
  static constexpr std::int64_t kMinimumItemBytes = 12;

  CItemArrayProperty(const CFieldAccess& access, std::uint32_t size)
      : CArrayProperty("Items", access, size, ObjectElement("Item", CActionQueueItem::GetStaticClassInfo()), true, 1,
                       nullptr)
  {
  }
  CProperty* Clone() const override { return new CItemArrayProperty(*this); }
  bool ReadBinary(void* object, CTextObjectFile& file) override
  {
    std::int32_t count = 0;
    if (!file.ReadInt32(count) || !file.SeekRelative(-4)) {
      return false;
    }
    const std::int64_t left = std::int64_t(file.GetSize()) - file.Tell();
    if (count < 0 || std::int64_t(count) * kMinimumItemBytes > left) {
      Resize(object, 0);
      return false;
    }
    return CArrayProperty::ReadBinary(object, file);
  }
};
} // namespace

void CActionQueue::DeclareProperties(CPropertyBuilder<CActionQueue>& p)
{
  p.AddDescriptor(
      new CItemArrayProperty(CFieldAccess::Of(&CActionQueue::m_items), sizeof(TArray<TObjectPtr<CActionQueueItem>>)));
}

namespace
{
CArrayProperty& ItemArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(CActionQueue::GetStaticClassInfo()->FindProperty("Items"));
  return *descriptor;
}
} // namespace

CActionQueue* CActionQueue::OfLayer(CLayer* layer)
{
  if (layer == nullptr) {
    return nullptr;
  }
  CLayerSaveData* record = layer->GetSaveData();
  return record != nullptr ? &record->GetActionQueue() : &layer->GetRecord().GetActionQueue();
}

float CActionQueue::GetGameTime()
{
  CGameApplication* application = GetApplication();
  return application != nullptr ? application->GetGameTime() : 0.0f;
}

void CActionQueue::Add(float delay, CLayerPart* instigator, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                       CLayerPart* targetPart, CAction* action)
{
  if (action == nullptr) {
    return;
  }
  auto* item = new CActionQueueItem;
  item->Set(GetGameTime() + delay, instigator, triggerPart, triggerAI, targetPart, action);
  auto* slot = static_cast<TObjectPtr<CActionQueueItem>*>(ItemArrayDescriptor().AppendElement(PropertyTarget(this)));
  slot->Reset(item);
}

void CActionQueue::AddCloneToLayer(CLayer* layer, float delay, CLayerPart* instigator, CLayerPart* triggerPart,
                                   CLayerPartAI* triggerAI, const CAction& action)
{
  if (CActionQueue* queue = OfLayer(layer)) {
    queue->Add(delay, instigator, triggerPart, triggerAI, nullptr, static_cast<CAction*>(action.Clone()));
  }
}

CActionQueueItem* CActionQueue::GetItem(std::uint32_t index) const
{
  return index < m_items.GetCount() ? m_items[index].Get() : nullptr;
}

void CActionQueue::RunItem(CActionQueueItem& item)
{
  CAction* action = item.GetAction();
  if (action == nullptr) {
    return;
  }
  if (CLayerPart* target = item.GetTargetPart()) {
    action->ApplyToTarget(item.GetTriggerPart(), item.GetTriggerAI(), item.GetInstigator(), target);
    return;
  }
  CAction::RunForObject(action, m_layer, item.GetTriggerPart(), item.GetTriggerAI(), item.GetInstigator(), this);
}

void CActionQueue::RunDueActions(float)
{
  if (m_running) {
    return;
  }
  m_running = true;
  const float now = GetGameTime();
  // One forward pass runs the items in the order of the repeated scans from
  // the first item: the clock is read once, so an item passed over stays not
  // due, and items added meanwhile are appended behind the pass.
  const std::uint32_t limit = m_items.GetCount() + kMaximumAddedPerPass;
  std::uint32_t i = 0;
  for (; i < m_items.GetCount() && i < limit; ++i) {
    CActionQueueItem* item = m_items[i].Get();
    if (item != nullptr && item->GetTimeToExecute() > now) {
      continue;
    }
    // Out of the array while it runs: the action may add items, which can
    // move the array, and the item must not be found again.
    std::unique_ptr<CPersistentObject> running(m_items[i].Release());
    if (item != nullptr) {
      RunItem(*item);
    }
  }
  if (i < m_items.GetCount()) {
    char message[160];
    std::snprintf(message, sizeof message,
                  "The delayed-action queue put off %u items added in one update to the next update",
                  m_items.GetCount() - i);
    SendDebugMessage(message);
  }
  RemoveEmptySlots();
  m_running = false;
}

void CActionQueue::RemoveEmptySlots()
{
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < m_items.GetCount(); ++i) {
    if (!m_items[i]) {
      continue;
    }
    if (kept != i) {
      m_items[kept].Reset(m_items[i].Release());
    }
    ++kept;
  }
  if (kept != m_items.GetCount()) {
    ItemArrayDescriptor().Resize(PropertyTarget(this), kept);
  }
}

void CActionQueue::ClearActionTraceList()
{
  ::ClearActionTraceList();
}
