/*
 * Registers the inactive state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateInactive.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateInactive, 1.0f, CVraskState)

void CVraskStateInactive::DeclareProperties(CPropertyBuilder<CVraskStateInactive>&) {}
