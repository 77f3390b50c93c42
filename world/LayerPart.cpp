#include "world/LayerPart.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CLayerPart, 1.0f, CPersistentObject)
void CLayerPart::DeclareProperties(CPropertyBuilder<CLayerPart>&) {}
