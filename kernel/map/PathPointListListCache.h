#pragma once
// CPathPointListListCache: a layer's point lists for the paths its entities
// follow ("Active Paths", saved with the layer). Lists are lent to one path
// at a time and reused once given back; the cache never shrinks.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CPointList;
class CWayPointPath;

class CPathPointListListCache : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathPointListListCache)
public:
  // Releases the path's list, then lends it the first available list (a new
  // one when none is), emptied and reset.
  CPointList& AttachList(CWayPointPath& path);
  std::uint32_t GetCount() const { return m_lists.GetCount(); }
  CPointList* GetList(std::uint32_t index) const;
  // A list of this cache was given back: the next search looks at it.
  void NoteAvailable(std::uint32_t index);

  // Lists loaded, copied or reset are taken on again before the next search.
  void ResetProperties() override;
  void CopyPropertiesFrom(const CPersistentObject& other) override;
  void AfterLoad() override;

private:
  CPointList* FindAvailable();
  // Every list learns its lender and place; the available ones are marked.
  void AdoptLists();

  TArray<TObjectPtr<CPointList>> m_lists;
  // One bit a list, set for every available list (and for some lent since):
  // a path query, one for every leg of every walking entity, finds the first
  // available list without reading the lent lists before it.
  std::vector<std::uint64_t> m_maybeAvailable;
  // How many lists know their lender; the others came by the file.
  std::uint32_t m_adoptedCount = 0;
};
