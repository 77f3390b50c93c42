/*
 * Registers this state as persistent; its property list is empty.
 */
#include "ai/VraskStateEndRecharge.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateEndRecharge, 1.0f, CVraskState)

void CVraskStateEndRecharge::DeclareProperties(CPropertyBuilder<CVraskStateEndRecharge>&) {}
