/*
 * Registers the investigate state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateInvestigate.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateInvestigate, 1.0f, CVraskState)

void CVraskStateInvestigate::DeclareProperties(CPropertyBuilder<CVraskStateInvestigate>&) {}
