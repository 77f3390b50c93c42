/*
 * Registers the dead state, which declares no properties of its own.
 */
#include "ai/faction/VraskStateDead.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateDead, 1.0f, CVraskState)

void CVraskStateDead::DeclareProperties(CPropertyBuilder<CVraskStateDead>&) {}
