/*
 * Registers the abstract base class of the recharge AIs, without any properties.
 */
#include "ai/combat/RechargeStateAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CRechargeStateAI, 1.0f, CLayerPartAI)

void CRechargeStateAI::DeclareProperties(CPropertyBuilder<CRechargeStateAI>&) {}
