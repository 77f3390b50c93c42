#pragma once
// Cache files are derived from source files. While a loader that can build
// the file again reads it, damage that would otherwise end the process (a
// block over the size limit, an entry or class name nobody knows) rejects the
// record instead: the read fails and the loader rebuilds the cache.

class CRebuildableCacheScope
{
public:
  explicit CRebuildableCacheScope(bool rebuildable);
  ~CRebuildableCacheScope();
  CRebuildableCacheScope(const CRebuildableCacheScope&) = delete;
  CRebuildableCacheScope& operator=(const CRebuildableCacheScope&) = delete;
  static bool IsActive();

private:
  bool m_saved;
};
