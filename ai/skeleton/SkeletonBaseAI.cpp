/*
 * Registers the abstract AI base, which adds no saved properties.
 */
#include "ai/skeleton/SkeletonBaseAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CSkeletonBaseAI, 1.0f, CLayerPartAI)

void CSkeletonBaseAI::DeclareProperties(CPropertyBuilder<CSkeletonBaseAI>&) {}
