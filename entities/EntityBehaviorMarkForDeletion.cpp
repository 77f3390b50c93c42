/*
 * Kills the entity as soon as the behaviour begins.
 */
#include "entities/EntityBehaviorMarkForDeletion.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorMarkForDeletion, 1.0f, CEntityBehavior)

void CEntityBehaviorMarkForDeletion::DeclareProperties(CPropertyBuilder<CEntityBehaviorMarkForDeletion>&) {}

bool CEntityBehaviorMarkForDeletion::Begin(CEntityAnimated* entity)
{
  // The qualified name calls CLayerPart's own version, bypassing any override.
  entity->CLayerPart::Die();
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  // Begin can also run for a behaviour that was never pushed; popping then would remove a
  // different one.
  if (stack.Contains(this)) {
    stack.Pop(entity);
  }
  return true;
}

CEntityBehavior* CreateMarkForDeletionBehavior()
{
  auto* behavior = new CEntityBehaviorMarkForDeletion();
  behavior->ResetProperties();
  return behavior;
}
