/*
 * Does all its work in Begin: it clears the masked flags and then takes itself off the entity's
 * stack.
 */
#include "entities/EntityBehaviorClearFlags.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorClearFlags, 1.0f, CEntityBehavior)

void CEntityBehaviorClearFlags::DeclareProperties(CPropertyBuilder<CEntityBehaviorClearFlags>& p)
{
  // The five properties are bits of one mask, all off by default, so an unconfigured behaviour
  // clears nothing.
  p.Bit("Visible", &CEntityBehaviorClearFlags::m_mask, LayerPartVisible, 0);
  p.Bit("Collideable", &CEntityBehaviorClearFlags::m_mask, LayerPartCollideable, 0);
  p.Bit("Tries To Collide", &CEntityBehaviorClearFlags::m_mask, LayerPartTriesToCollide, 0);
  p.Bit("Stationary", &CEntityBehaviorClearFlags::m_mask, LayerPartStationary, 0);
  p.Bit("Active", &CEntityBehaviorClearFlags::m_mask, LayerPartActive, 0);
}

bool CEntityBehaviorClearFlags::Begin(CEntityAnimated* entity)
{
  entity->ClearFlags(m_mask);
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  // A holder may call Begin directly; without this test the pop would then remove some other
  // behaviour.
  if (stack.Contains(this)) {
    stack.Pop(entity);
  }
  return true;
}
