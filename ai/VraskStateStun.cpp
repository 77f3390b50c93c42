/*
 * Registers the stun state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateStun.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateStun, 1.0f, CVraskState)

void CVraskStateStun::DeclareProperties(CPropertyBuilder<CVraskStateStun>&) {}
