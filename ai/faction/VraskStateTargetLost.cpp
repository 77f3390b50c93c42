/*
 * Registers the state class without adding properties to it.
 */
#include "ai/faction/VraskStateTargetLost.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateTargetLost, 1.0f, CVraskState)

void CVraskStateTargetLost::DeclareProperties(CPropertyBuilder<CVraskStateTargetLost>&) {}
