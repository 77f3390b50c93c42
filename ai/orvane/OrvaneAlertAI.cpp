/*
 * Registers an abstract AI class that adds no properties of its own.
 */
#include "ai/orvane/OrvaneAlertAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneAlertAI, 1.0f, CLayerPartAI)

void COrvaneAlertAI::DeclareProperties(CPropertyBuilder<COrvaneAlertAI>&) {}
