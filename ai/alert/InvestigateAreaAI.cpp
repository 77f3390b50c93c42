/*
 * Registers the area search role as abstract, with no properties.
 */
#include "ai/alert/InvestigateAreaAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CInvestigateAreaAI, 1.0f, CLayerPartAI)

void CInvestigateAreaAI::DeclareProperties(CPropertyBuilder<CInvestigateAreaAI>&) {}
