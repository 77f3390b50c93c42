/*
 * Holds one process-wide flag that a scope object sets and its destructor puts back, so nested
 * scopes unwind correctly.
 */
#include "core/RebuildableCacheScope.h"

namespace
{
bool g_cacheRebuildable = false;
} // namespace

CRebuildableCacheScope::CRebuildableCacheScope(bool rebuildable) : m_saved(g_cacheRebuildable)
{
  g_cacheRebuildable = rebuildable;
}

CRebuildableCacheScope::~CRebuildableCacheScope()
{
  g_cacheRebuildable = m_saved;
}

bool CRebuildableCacheScope::IsActive()
{
  return g_cacheRebuildable;
}
