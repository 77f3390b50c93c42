/*
 * Registers the investigate role as an abstract class without properties.
 */
#include "ai/alert/InvestigateAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CInvestigateAI, 1.0f, CLayerPartAI)

void CInvestigateAI::DeclareProperties(CPropertyBuilder<CInvestigateAI>&) {}
