/*
 * Implements COldBadPatrolAI as a persistent class without properties of its own.
 */
#include "ai/OldBadPatrolAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COldBadPatrolAI, 1.0f, CAIBase)

void COldBadPatrolAI::DeclareProperties(CPropertyBuilder<COldBadPatrolAI>&) {}
