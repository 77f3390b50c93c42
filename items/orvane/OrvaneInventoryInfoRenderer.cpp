#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneInventoryInfoRenderer, 1.0f, CPersistentObject)

void COrvaneInventoryInfoRenderer::DeclareProperties(CPropertyBuilder<COrvaneInventoryInfoRenderer>&) {}

void COrvaneInventoryInfoRenderer::OnItemUsed(CLayerPart*) {}
