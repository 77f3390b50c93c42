#pragma once
// CPathPointListListCache: the paths the map's characters follow now. A first
// version: an empty registered cache; the cached paths come with the
// path-finding work.

#include "core/PersistentObject.h"

class CPathPointListListCache : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathPointListListCache)
public:
  void Reset() {}
};
