/*
 * Registers the alert state as persistent, adding no properties of its own.
 */
#include "ai/VraskStateAlert.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateAlert, 1.0f, CVraskState)

void CVraskStateAlert::DeclareProperties(CPropertyBuilder<CVraskStateAlert>&) {}
