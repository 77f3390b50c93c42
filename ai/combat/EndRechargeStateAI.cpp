/*
 * Registers the AI kind for the end of recharging, abstract and without properties.
 */
#include "ai/combat/EndRechargeStateAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CEndRechargeStateAI, 1.0f, CLayerPartAI)

void CEndRechargeStateAI::DeclareProperties(CPropertyBuilder<CEndRechargeStateAI>&) {}
