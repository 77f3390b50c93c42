/*
 * Registers the recharge state; the recharge time is not declared as a property.
 */
#include "ai/VraskStateRecharge.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateRecharge, 1.0f, CVraskState)

void CVraskStateRecharge::DeclareProperties(CPropertyBuilder<CVraskStateRecharge>&) {}
