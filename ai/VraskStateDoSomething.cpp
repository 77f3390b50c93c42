/*
 * Registers this state as persistent; its property list is empty.
 */
#include "ai/VraskStateDoSomething.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateDoSomething, 1.0f, CVraskState)

void CVraskStateDoSomething::DeclareProperties(CPropertyBuilder<CVraskStateDoSomething>&) {}
