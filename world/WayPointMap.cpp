#include "world/WayPointMap.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CWayPointMap, 1.0f, CPersistentObject)

void CWayPointMap::DeclareProperties(CPropertyBuilder<CWayPointMap>&) {}

void CWayPointMap::Build(CLayer*, const SWayPointParameters& parameters)
{
  Reset();
  m_builtWith = parameters;
  ++m_buildCount;
}
