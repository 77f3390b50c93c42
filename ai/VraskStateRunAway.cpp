/*
 * Registers this state as persistent; its property list is empty.
 */
#include "ai/VraskStateRunAway.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateRunAway, 1.0f, CVraskState)

void CVraskStateRunAway::DeclareProperties(CPropertyBuilder<CVraskStateRunAway>&) {}
