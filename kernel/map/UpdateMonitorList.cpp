#include "kernel/map/UpdateMonitorList.h"

#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/map/UpdateMonitorInfo.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_PERSISTENT(CUpdateMonitorList, 2.0f, CPersistentObject)

void CUpdateMonitorList::DeclareProperties(CPropertyBuilder<CUpdateMonitorList>& p)
{
  // With spare capacity: particles are appended one by one, thousands a
  // second, and an exact array would be copied whole for each.
  p.Array("Monitor List", &CUpdateMonitorList::m_monitors,
          ObjectElement("Update Monitor Item", CUpdateMonitorInfo::GetStaticClassInfo()), nullptr, true);
}

CUpdateMonitorList::~CUpdateMonitorList()
{
  StopListeningToAll();
}

CArrayProperty& CUpdateMonitorList::MonitorArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Monitor List"));
  return *descriptor;
}

CUpdateMonitorInfo* CUpdateMonitorList::GetAt(std::uint32_t index) const
{
  // Every step reads every entry twice, so no type test here: the array's
  // element is declared with CUpdateMonitorInfo as its base class, and every
  // way in (a text or binary read, which refuses a class not derived from it,
  // a copy of such an array, Add) holds only monitor entries.
  return static_cast<CUpdateMonitorInfo*>(m_monitors[index].GetObject());
}

int CUpdateMonitorList::Find(const CLayerPart* part) const
{
  if (part == nullptr) {
    // Only slots of a damaged file hold an entry without a part; they are
    // not indexed.
    for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
      const CUpdateMonitorInfo* info = GetAt(i);
      if (info != nullptr && info->GetPart() == nullptr) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  const CUpdateMonitorInfo* info = EntryOf(part);
  return info != nullptr ? IndexOfEntry(info) : -1;
}

CUpdateMonitorInfo* CUpdateMonitorList::EntryOf(const CLayerPart* part) const
{
  RebuildIndexIfStale();
  const auto found = m_entryByPart.find(part);
  return found != m_entryByPart.end() ? found->second : nullptr;
}

int CUpdateMonitorList::IndexOfEntry(const CUpdateMonitorInfo* info) const
{
  const std::uint32_t slot = info->GetSlot();
  if (slot < m_monitors.GetCount() && m_monitors[slot].GetObject() == info) {
    return static_cast<int>(slot);
  }
  // A slot the list did not keep (an entry put in by the object model).
  const CPersistentObject* wanted = info;
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    if (m_monitors[i].GetObject() == wanted) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CUpdateMonitorList::RebuildIndexIfStale() const
{
  if (!m_indexStale) {
    return;
  }
  m_entryByPart.clear();
  m_mayListTwice = false;
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    CUpdateMonitorInfo* info = GetAt(i);
    if (info == nullptr) {
      continue;
    }
    info->SetSlot(i);
    const CLayerPart* part = info->GetPart();
    if (part != nullptr && !m_entryByPart.emplace(part, info).second) {
      m_mayListTwice = true;
    }
  }
  m_indexStale = false;
}

int CUpdateMonitorList::Add(CLayerPart* part, std::uint32_t halfWidth, std::uint32_t halfHeight)
{
  const int existing = Find(part);
  if (existing >= 0 || part == nullptr) {
    return existing;
  }
  auto* slot =
      static_cast<TObjectPtr<CUpdateMonitorInfo>*>(MonitorArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    return -1;
  }
  auto* info = new CUpdateMonitorInfo();
  info->SetPart(part);
  info->SetHalfSize(halfWidth, halfHeight);
  info->SetSlot(m_monitors.GetCount() - 1);
  slot->Reset(info);
  m_entryByPart.emplace(part, info);
  part->AddListener(this);
  return static_cast<int>(m_monitors.GetCount() - 1);
}

void CUpdateMonitorList::Remove(CLayerPart* part)
{
  if (part == nullptr) {
    return;
  }
  const int index = Find(part);
  if (index < 0) {
    return;
  }
  RemoveAt(static_cast<std::uint32_t>(index));
  part->RemoveListener(this);
}

void CUpdateMonitorList::RemoveAll()
{
  StopListeningToAll();
  m_emptiedSlots.clear();
  while (m_monitors.GetCount() > 0) {
    m_monitors[m_monitors.GetCount() - 1].Reset();
    MonitorArrayDescriptor().RemoveElement(PropertyTarget(this), m_monitors.GetCount() - 1);
  }
  m_entryByPart.clear();
  m_indexStale = false;
  m_mayListTwice = false;
}

void CUpdateMonitorList::RemoveAt(std::uint32_t index)
{
  RebuildIndexIfStale();
  if (const CUpdateMonitorInfo* info = GetAt(index)) {
    const auto indexed = m_entryByPart.find(info->GetPart());
    if (indexed != m_entryByPart.end() && indexed->second == info) {
      m_entryByPart.erase(indexed);
    }
  }
  m_monitors[index].Reset();
  m_indexStale = m_indexStale || m_mayListTwice;
  if (m_batchDepth > 0) {
    m_emptiedSlots.push_back(index);
    return;
  }
  MonitorArrayDescriptor().RemoveElement(PropertyTarget(this), index);
  for (std::uint32_t i = index; i < m_monitors.GetCount(); ++i) {
    if (CUpdateMonitorInfo* moved = GetAt(i)) {
      moved->SetSlot(i);
    }
  }
}

void CUpdateMonitorList::EndBatch()
{
  if (m_batchDepth > 0 && --m_batchDepth == 0 && !m_emptiedSlots.empty()) {
    CloseEmptiedSlots();
  }
}

// Only the slots emptied inside the batch close: a slot a damaged file left
// empty stays, as removing the entries one by one would have left it.
void CUpdateMonitorList::CloseEmptiedSlots()
{
  std::sort(m_emptiedSlots.begin(), m_emptiedSlots.end());
  std::size_t nextEmptied = 0;
  std::uint32_t kept = 0;
  const std::uint32_t count = m_monitors.GetCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (nextEmptied < m_emptiedSlots.size() && m_emptiedSlots[nextEmptied] == i) {
      ++nextEmptied;
      continue;
    }
    // Every slot from kept up to i was emptied or moved down already.
    CPersistentObject* object = m_monitors[i].Release();
    m_monitors[kept].Reset(object);
    if (CUpdateMonitorInfo* info = GetAt(kept)) {
      info->SetSlot(kept);
    }
    ++kept;
  }
  MonitorArrayDescriptor().Resize(PropertyTarget(this), kept);
  m_emptiedSlots.clear();
}

void CUpdateMonitorList::Notify(CPersistentObject* sender, const char* text)
{
  const bool leavingScope = std::strcmp(text, "Leaving Scope") == 0;
  if (!leavingScope && std::strcmp(text, "Delete") != 0) {
    return;
  }
  auto* part = PersistentCast<CLayerPart>(sender);
  const int index = part != nullptr ? Find(part) : -1;
  if (index < 0) {
    return;
  }
  // A deleted part is dropping its listeners itself; one leaving scope stays.
  if (leavingScope) {
    part->RemoveListener(this);
  }
  RemoveAt(static_cast<std::uint32_t>(index));
}

void CUpdateMonitorList::ResetProperties()
{
  CPersistentObject::ResetProperties();
  m_indexStale = true;
  m_emptiedSlots.clear();
}

void CUpdateMonitorList::CopyPropertiesFrom(const CPersistentObject& other)
{
  CPersistentObject::CopyPropertiesFrom(other);
  m_indexStale = true;
}

void CUpdateMonitorList::AfterLoad()
{
  CPersistentObject::AfterLoad();
  // The references of the loaded entries are resolved only now.
  m_indexStale = true;
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    CUpdateMonitorInfo* info = GetAt(i);
    if (info != nullptr && info->GetPart() != nullptr) {
      info->GetPart()->AddListener(this);
    }
  }
}

void CUpdateMonitorList::StopListeningToAll()
{
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    CUpdateMonitorInfo* info = GetAt(i);
    if (info != nullptr && info->GetPart() != nullptr) {
      info->GetPart()->RemoveListener(this);
    }
  }
}
