/*
 * Registers the state with the property system and declares no properties.
 */
#include "ai/faction/VraskStateTargetAcquired.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateTargetAcquired, 1.0f, CVraskState)

void CVraskStateTargetAcquired::DeclareProperties(CPropertyBuilder<CVraskStateTargetAcquired>&) {}
