/*
 * Kills targets by dealing them damage instead of removing them. Execute passes the destructible
 * class to the target search, and ApplyToTarget checks the type again before it uses the part.
 */
#include "scripting/actions/parts/DestroyAction.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CDestroyAction, 2.0f, CAction)

void CDestroyAction::DeclareProperties(CPropertyBuilder<CDestroyAction>& p)
{
  TargetNameProperty(p, "Target", &CDestroyAction::m_target, "");
}

bool CDestroyAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityDestructable::GetStaticClassInfo());
}

bool CDestroyAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart* instigator, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityDestructable*>(target);
  if (entity == nullptr) {
    return false;
  }
  // This only reports the problem: the damage call below still runs and the target still counts as
  // a success.
  if (entity->GetMaxHitPoints() == 0.0f) {
    SendDebugMessage("DestroyAction: The specified target layer part has no hit points (can not be destroyed)");
  }
  // The damage is read from the current hit points, so an entity with 80 of 200 left takes 80.
  entity->TakeDamage(entity->GetHitPoints(), CEntityDestructable::GetUnavoidableDamageType(), instigator);
  return true;
}
