/*
 * Registers the attack role as an abstract class without properties.
 */
#include "ai/combat/AttackAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CAttackAI, 1.0f, CLayerPartAI)

void CAttackAI::DeclareProperties(CPropertyBuilder<CAttackAI>&) {}
