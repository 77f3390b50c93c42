/*
 * Registers the ambient sound as a persistent class that declares no properties.
 */
#include "world/AmbientSound.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CAmbientSound, 1.0f, CPersistentObject)

void CAmbientSound::DeclareProperties(CPropertyBuilder<CAmbientSound>&) {}
