/*
 * Registers an abstract kind of CAttackAI, with no properties added.
 */
#include "ai/combat/ChargeAttackAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CChargeAttackAI, 1.0f, CAttackAI)

void CChargeAttackAI::DeclareProperties(CPropertyBuilder<CChargeAttackAI>&) {}
