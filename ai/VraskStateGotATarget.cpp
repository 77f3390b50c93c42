/*
 * Registers this state as persistent; its property list is empty.
 */
#include "ai/VraskStateGotATarget.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateGotATarget, 1.0f, CVraskState)

void CVraskStateGotATarget::DeclareProperties(CPropertyBuilder<CVraskStateGotATarget>&) {}
