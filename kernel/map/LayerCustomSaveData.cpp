/*
 * Registers an abstract persistent class that declares no properties of its own.
 */
#include "kernel/map/LayerCustomSaveData.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CLayerCustomSaveData, 1.0f, CPersistentObject)

void CLayerCustomSaveData::DeclareProperties(CPropertyBuilder<CLayerCustomSaveData>&) {}
