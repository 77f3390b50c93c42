#include "rules/SurfaceType.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CSurfaceType, 1.0f, CPersistentObject)

void CSurfaceType::DeclareProperties(CPropertyBuilder<CSurfaceType>&) {}

CObjectFileTable& GetSurfaceTypeTable()
{
  static CObjectFileTable table("Surface Types", ".STY", "CSurfaceType");
  return table;
}

namespace
{
const bool kSurfaceTypeTableResetAdded = AddEngineStateReset([] { GetSurfaceTypeTable().DeleteObjects(); });
} // namespace
