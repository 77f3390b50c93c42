/*
 * Registers the retreat role as abstract, with no properties declared.
 */
#include "ai/alert/RetreatAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CRetreatAI, 1.0f, CLayerPartAI)

void CRetreatAI::DeclareProperties(CPropertyBuilder<CRetreatAI>&) {}
