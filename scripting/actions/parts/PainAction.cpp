/*
 * Deals damage to destructible entities: Execute narrows the targets to that class, and
 * ApplyToTarget plays the sound and calls TakeDamage on one entity.
 */
#include "scripting/actions/parts/PainAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "kernel/DefinitionLists.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CPainAction, 3.0f, CAction)

void CPainAction::DeclareProperties(CPropertyBuilder<CPainAction>& p)
{
  p.Float("Hit Points", &CPainAction::m_hitPoints, 1.0f, 1, 0.0f, 100000.0f, 1.0f);
  p.Enum("Damage Type", &CPainAction::m_damageType, &GetDamageTypeList, "Unavoidable");
  p.EnumOfList("Sound", &CPainAction::m_sound, "Sounds");
  TargetNameProperty(p, "Target", &CPainAction::m_target, "$Instigator");
}

bool CPainAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityDestructable::GetStaticClassInfo());
}

bool CPainAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart* instigator, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityDestructable*>(target);
  // The cast gives null for a null target as well as for a part of another class, and both fail
  // without sound or damage.
  if (entity == nullptr) {
    return false;
  }
  entity->PlaySound(m_sound);
  entity->TakeDamage(m_hitPoints, m_damageType, instigator);
  // Success means that the hit was delivered; what TakeDamage made of it is not looked at.
  return true;
}
