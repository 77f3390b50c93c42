#include "kernel/map/PathPointListListCache.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointPath.h"

namespace
{
CArrayProperty& ListArrayDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(CPathPointListListCache::GetStaticClassInfo()->FindProperty("Point List"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT(CPathPointListListCache, 7.0f, CPersistentObject)

void CPathPointListListCache::DeclareProperties(CPropertyBuilder<CPathPointListListCache>& p)
{
  p.LegacyName("CActivePathData");
  p.Array("Point List", &CPathPointListListCache::m_lists, ObjectElement("Point", CPointList::GetStaticClassInfo()));
}

CPointList* CPathPointListListCache::GetList(std::uint32_t index) const
{
  return index < m_lists.GetCount() ? m_lists[index].Get() : nullptr;
}

CPointList* CPathPointListListCache::FindAvailable() const
{
  for (std::uint32_t i = 0; i < m_lists.GetCount(); ++i) {
    CPointList* list = m_lists[i].Get();
    if (list != nullptr && list->IsAvailable()) {
      return list;
    }
  }
  return nullptr;
}

CPointList& CPathPointListListCache::AttachList(CWayPointPath& path)
{
  path.ReleaseList();
  CPointList* list = FindAvailable();
  if (list == nullptr) {
    list = new CPointList();
    auto* slot = static_cast<TObjectPtr<CPointList>*>(ListArrayDescriptor().AppendElement(PropertyTarget(this)));
    slot->Reset(list);
  }
  list->ResetProperties();
  list->RemoveAll();
  list->SetAvailable(false);
  path.AttachList(list);
  return *list;
}
