/*
 * Registers the attack state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateAttack.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateAttack, 1.0f, CVraskState)

void CVraskStateAttack::DeclareProperties(CPropertyBuilder<CVraskStateAttack>&) {}
