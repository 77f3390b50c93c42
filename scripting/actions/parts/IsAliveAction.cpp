/*
 * Resolves a target name and answers whether enough of the entities found are still alive. Execute
 * resets the counter, limits the search to destructible entities, and compares the count that
 * ApplyToTarget has built up.
 */
#include "scripting/actions/parts/IsAliveAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CIsAliveAction, 1.0f, CAction)

void CIsAliveAction::DeclareProperties(CPropertyBuilder<CIsAliveAction>& p)
{
  TargetNameProperty(p, "Name To Check For", &CIsAliveAction::m_nameToCheckFor, "");
  p.AddDescriptor(new CUnsignedProperty("Desired Minimum Count", nullptr,
                                        CFieldAccess::Of(&CIsAliveAction::m_desiredMinimumCount), 4, 1, 1, 1, 999999));
}

bool CIsAliveAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // The counter outlives a run, so it must start from 0 each time.
  m_count = 0;
  ApplyToTargets(this, layer, m_nameToCheckFor.Get(), triggerPart, triggerAI, instigator, 0.0f,
                 CEntityDestructable::GetStaticClassInfo());
  return m_count >= m_desiredMinimumCount;
}

bool CIsAliveAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  const auto* entity = dynamic_cast<const CEntityDestructable*>(target);
  // Both conditions must hold: of three entities with 10, 0 and 5 hit points, the last one
  // inactive, only the first counts.
  if (entity != nullptr && (entity->GetFlags() & LayerPartActive) != 0 && entity->GetHitPoints() != 0.0f) {
    ++m_count;
  }
  return true;
}
