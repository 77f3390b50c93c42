/*
 * Registers the stationary character as a persistent class with no properties of its own.
 */
#include "entities/EntityStationaryCharacter.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEntityStationaryCharacter, 1.0f, CEntityCharacter)

void CEntityStationaryCharacter::DeclareProperties(CPropertyBuilder<CEntityStationaryCharacter>&) {}
