/*
 * Multiplies the rate by the step at each update and hands the product to Repair: 5 per second
 * over 0.1 seconds gives 0.5. An owner that is not destructable is left alone.
 */
#include "ai/combat/RechargeHealthAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"

IMPLEMENT_PERSISTENT(CRechargeHealthAI, 1.0f, CRechargeStateAI)

void CRechargeHealthAI::DeclareProperties(CPropertyBuilder<CRechargeHealthAI>& p)
{
  p.Float("Hit Points", &CRechargeHealthAI::m_hitPoints, 0.0f).Unit("Hits/Sec");
}

void CRechargeHealthAI::Update(CLayerPart* owner, float step)
{
  if (auto* entity = dynamic_cast<CEntityDestructable*>(owner)) {
    entity->Repair(step * m_hitPoints);
  }
}
