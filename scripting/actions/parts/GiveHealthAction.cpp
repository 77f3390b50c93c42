/*
 * Repairs the destructible entities found under a name, by default the instigator; Execute starts
 * the search and ApplyToTarget does the repair.
 */
#include "scripting/actions/parts/GiveHealthAction.h"

#include "entities/EntityDestructable.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CGiveHealthAction, 1.0f, CAction)

void CGiveHealthAction::DeclareProperties(CPropertyBuilder<CGiveHealthAction>& p)
{
  TargetNameProperty(p, "Target", &CGiveHealthAction::m_target, "$Instigator");
  p.Float("Health", &CGiveHealthAction::m_health, 0.0f);
}

bool CGiveHealthAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // No class is passed to the search, so the cast in ApplyToTarget has to turn down other parts.
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CGiveHealthAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityDestructable*>(target);
  if (entity == nullptr) {
    return false;
  }
  // At 0 hit points Repair is skipped, yet the result is still true.
  if (entity->GetHitPoints() > 0.0f) {
    entity->Repair(m_health);
  }
  return true;
}
