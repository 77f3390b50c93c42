/*
 * Forwards Begin and Update to the embedded idle behaviour when the owner is an animated entity.
 */
#include "ai/flow/IdleAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CIdleAI, 1.0f, CLayerPartAI)

void CIdleAI::DeclareProperties(CPropertyBuilder<CIdleAI>& p)
{
  p.Embedded("Debug/Idle Behavior", &CIdleAI::m_idle, 3);
  // Lets data that still carries the former class name resolve to this class.
  p.LegacyName("CStandGuardPatrolAI");
}

bool CIdleAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  return entity != nullptr && m_idle.Begin(entity);
}

void CIdleAI::Update(CLayerPart* owner, float step)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_idle.Update(step, entity);
  }
}
