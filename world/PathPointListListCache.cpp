/*
 * Registers a persistent class, version 1.0, that declares no properties.
 */
#include "world/PathPointListListCache.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CPathPointListListCache, 1.0f, CPersistentObject)

void CPathPointListListCache::DeclareProperties(CPropertyBuilder<CPathPointListListCache>&) {}
