/*
 * Registers the pursue role as an abstract class without properties.
 */
#include "ai/alert/PursueAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CPursueAI, 1.0f, CLayerPartAI)

void CPursueAI::DeclareProperties(CPropertyBuilder<CPursueAI>&) {}
