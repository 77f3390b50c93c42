/*
 * Registers the pursue state as persistent, adding no properties of its own.
 */
#include "ai/VraskStatePursue.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStatePursue, 1.0f, CVraskState)

void CVraskStatePursue::DeclareProperties(CPropertyBuilder<CVraskStatePursue>&) {}
