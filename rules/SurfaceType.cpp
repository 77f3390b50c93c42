/*
 * Registers a surface type class that declares no properties of its own.
 */
#include "rules/SurfaceType.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CSurfaceType, 1.0f, CPersistentObject)

void CSurfaceType::DeclareProperties(CPropertyBuilder<CSurfaceType>&) {}
