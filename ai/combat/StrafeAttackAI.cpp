/*
 * Registers an abstract attack AI that adds no properties or behavior.
 */
#include "ai/combat/StrafeAttackAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CStrafeAttackAI, 1.0f, CAttackAI)

void CStrafeAttackAI::DeclareProperties(CPropertyBuilder<CStrafeAttackAI>&) {}
