/*
 * Registers this state as persistent; its property list is empty.
 */
#include "ai/VraskStateLostATarget.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateLostATarget, 1.0f, CVraskState)

void CVraskStateLostATarget::DeclareProperties(CPropertyBuilder<CVraskStateLostATarget>&) {}
