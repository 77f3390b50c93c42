/*
 * Registers the retreat state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateRetreat.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateRetreat, 1.0f, CVraskState)

void CVraskStateRetreat::DeclareProperties(CPropertyBuilder<CVraskStateRetreat>&) {}
