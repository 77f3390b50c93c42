/*
 * Registers the dead-body state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateInvestigateDeadBody.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateInvestigateDeadBody, 1.0f, CVraskState)

void CVraskStateInvestigateDeadBody::DeclareProperties(CPropertyBuilder<CVraskStateInvestigateDeadBody>&) {}
