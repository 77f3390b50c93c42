/*
 * Lends point lists to paths, reusing returned ones before making more. AttachList gives back the
 * path's old list, asks FindAvailable for a candidate and appends a new list only when there is
 * none. The bitmap is just a hint: a set bit is checked against the list itself, but an available
 * list without a bit would not be found. The adopted count tells when the array was replaced and
 * lenders and bits must be rebuilt.
 */
#include "kernel/map/PathPointListListCache.h"

#include "core/ClassInfo.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointPath.h"

#include <bit>

namespace
{
CArrayProperty& ListArrayDescriptor()
{
  // Looked up once and kept; the name must match the one registered in DeclareProperties.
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
  return index < m_lists.GetCount() ? PersistentCast<CPointList>(m_lists[index].GetObject()) : nullptr;
}

void CPathPointListListCache::ResetProperties()
{
  CPersistentObject::ResetProperties();
  // Zero differs from the count of any non-empty array, so the next FindAvailable adopts the lists
  // even if their number is unchanged.
  m_adoptedCount = 0;
}

void CPathPointListListCache::CopyPropertiesFrom(const CPersistentObject& other)
{
  CPersistentObject::CopyPropertiesFrom(other);
  m_adoptedCount = 0;
}

void CPathPointListListCache::AfterLoad()
{
  CPersistentObject::AfterLoad();
  m_adoptedCount = 0;
}

void CPathPointListListCache::NoteAvailable(std::uint32_t index)
{
  // Index 70 is bit 6 of word 1. The bitmap may have to grow here, because AttachList appends
  // lists without extending it.
  const std::size_t word = index / 64;
  if (word >= m_maybeAvailable.size()) {
    m_maybeAvailable.resize(word + 1, 0);
  }
  m_maybeAvailable[word] |= std::uint64_t(1) << (index % 64);
}

void CPathPointListListCache::AdoptLists()
{
  // Rounds up to whole words, 65 lists taking two, and drops all the old marks.
  m_maybeAvailable.assign((m_lists.GetCount() + 63) / 64, 0);
  for (std::uint32_t i = 0; i < m_lists.GetCount(); ++i) {
    if (CPointList* list = PersistentCast<CPointList>(m_lists[i].GetObject())) {
      list->SetLender(this, i);
      if (list->IsAvailable()) {
        NoteAvailable(i);
      }
    }
  }
  m_adoptedCount = m_lists.GetCount();
}

// The first available list, from the marked ones; marks of lists lent since
// are cleared on the way.
CPointList* CPathPointListListCache::FindAvailable()
{
  if (m_adoptedCount != m_lists.GetCount()) {
    AdoptLists();
  }
  for (std::size_t word = 0; word < m_maybeAvailable.size(); ++word) {
    while (m_maybeAvailable[word] != 0) {
      const int bit = std::countr_zero(m_maybeAvailable[word]);
      const auto index = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(bit));
      // A mark can outlive its list when the array is reset to empty, as both counts are then 0
      // and nothing is rebuilt; hence the bounds check.
      CPointList* list = index < m_lists.GetCount() ? PersistentCast<CPointList>(m_lists[index].GetObject()) : nullptr;
      if (list != nullptr && list->IsAvailable()) {
        return list;
      }
      m_maybeAvailable[word] &= ~(std::uint64_t(1) << bit);
    }
  }
  return nullptr;
}

CPointList& CPathPointListListCache::AttachList(CWayPointPath& path)
{
  // Released before the search, so that the path's own list can be a candidate.
  path.ReleaseList();
  CPointList* list = FindAvailable();
  if (list == nullptr) {
    list = new CPointList();
    auto* slot = static_cast<TObjectPtr<CPointList>*>(ListArrayDescriptor().AppendElement(PropertyTarget(this)));
    slot->Reset(list);
    list->SetLender(this, m_lists.GetCount() - 1);
    // FindAvailable has just brought the other lists up to date, so counting the new one spares a
    // full adoption next time.
    m_adoptedCount = m_lists.GetCount();
  }
  list->ResetProperties();
  list->RemoveAll();
  // Marked as lent after the reset, so that nothing the reset does can leave the list available to
  // another path.
  list->SetAvailable(false);
  path.AttachList(list);
  return *list;
}
