#include "ai/flow/InactiveAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CInactiveAI, 1.0f, CLayerPartAI)

void CInactiveAI::DeclareProperties(CPropertyBuilder<CInactiveAI>&) {}
