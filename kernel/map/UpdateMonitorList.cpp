#include "kernel/map/UpdateMonitorList.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/map/UpdateMonitorInfo.h"

#include <cstring>

IMPLEMENT_PERSISTENT(CUpdateMonitorList, 2.0f, CPersistentObject)

void CUpdateMonitorList::DeclareProperties(CPropertyBuilder<CUpdateMonitorList>& p)
{
  p.Array("Monitor List", &CUpdateMonitorList::m_monitors,
          ObjectElement("Update Monitor Item", CUpdateMonitorInfo::GetStaticClassInfo()));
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
  return m_monitors[index].Get();
}

int CUpdateMonitorList::Find(const CLayerPart* part) const
{
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    const CUpdateMonitorInfo* info = m_monitors[i].Get();
    if (info != nullptr && info->GetPart() == part) {
      return static_cast<int>(i);
    }
  }
  return -1;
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
  slot->Reset(info);
  part->AddListener(this);
  return static_cast<int>(m_monitors.GetCount() - 1);
}

void CUpdateMonitorList::Remove(CLayerPart* part)
{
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
  while (m_monitors.GetCount() > 0) {
    RemoveAt(m_monitors.GetCount() - 1);
  }
}

void CUpdateMonitorList::RemoveAt(std::uint32_t index)
{
  m_monitors[index].Reset();
  MonitorArrayDescriptor().RemoveElement(PropertyTarget(this), index);
}

void CUpdateMonitorList::Notify(CPersistentObject* sender, const char* text)
{
  const bool leavingScope = std::strcmp(text, "Leaving Scope") == 0;
  if (!leavingScope && std::strcmp(text, "Delete") != 0) {
    return;
  }
  auto* part = dynamic_cast<CLayerPart*>(sender);
  const int index = Find(part);
  if (index < 0) {
    return;
  }
  // A deleted part is dropping its listeners itself; one leaving scope stays.
  if (leavingScope) {
    part->RemoveListener(this);
  }
  RemoveAt(static_cast<std::uint32_t>(index));
}

void CUpdateMonitorList::AfterLoad()
{
  CPersistentObject::AfterLoad();
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    CUpdateMonitorInfo* info = m_monitors[i].Get();
    if (info != nullptr && info->GetPart() != nullptr) {
      info->GetPart()->AddListener(this);
    }
  }
}

void CUpdateMonitorList::StopListeningToAll()
{
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    CUpdateMonitorInfo* info = m_monitors[i].Get();
    if (info != nullptr && info->GetPart() != nullptr) {
      info->GetPart()->RemoveListener(this);
    }
  }
}
