/*
 * Registers the patrol state as persistent, adding no properties of its own.
 */
#include "ai/VraskStatePatrol.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStatePatrol, 1.0f, CVraskState)

void CVraskStatePatrol::DeclareProperties(CPropertyBuilder<CVraskStatePatrol>&) {}
