/*
 * Registers the paused state as persistent, adding no properties of its own.
 */
#include "ai/VraskStatePaused.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStatePaused, 1.0f, CVraskState)

void CVraskStatePaused::DeclareProperties(CPropertyBuilder<CVraskStatePaused>&) {}
