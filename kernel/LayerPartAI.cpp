/*
 * Registers two abstract AI classes for persistence, the second deriving from the first; neither
 * declares properties of its own.
 */
#include "kernel/LayerPartAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CLayerPartAI, 2.0f, CAIBase)

void CLayerPartAI::DeclareProperties(CPropertyBuilder<CLayerPartAI>&) {}

IMPLEMENT_PERSISTENT_ABSTRACT(CFlyweightLayerPartAI, 2.0f, CLayerPartAI)

void CFlyweightLayerPartAI::DeclareProperties(CPropertyBuilder<CFlyweightLayerPartAI>&) {}
