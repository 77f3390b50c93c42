#pragma once
// CPathPointListListCache: a layer's point lists for the paths its entities
// follow ("Active Paths", saved with the layer). Lists are lent to one path
// at a time and reused once given back; the cache never shrinks.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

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

private:
  CPointList* FindAvailable() const;

  TArray<TObjectPtr<CPointList>> m_lists;
};
