#include "entities/EntityBehaviorSetPlayRatio.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorSetPlayRatio, 1.0f, CEntityBehavior)

void CEntityBehaviorSetPlayRatio::DeclareProperties(CPropertyBuilder<CEntityBehaviorSetPlayRatio>& p)
{
  p.Float("New Play Ratio", &CEntityBehaviorSetPlayRatio::m_newPlayRatio, 0.0f);
}

bool CEntityBehaviorSetPlayRatio::Begin(CEntityAnimated* entity)
{
  entity->SetPlayRatio(m_newPlayRatio);
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  // Run from a queue it is not on the stack and must not take another off.
  if (stack.Contains(this)) {
    stack.Pop(entity);
  }
  return true;
}

CEntityBehavior* CreateSetPlayRatioBehavior(float ratio)
{
  auto* behavior = new CEntityBehaviorSetPlayRatio();
  behavior->ResetProperties();
  behavior->SetNewPlayRatio(ratio);
  return behavior;
}
