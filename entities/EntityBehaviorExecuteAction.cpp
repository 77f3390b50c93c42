/*
 * Runs an owned action from Begin and inherits the rest, so the base's Update ends the behaviour
 * straight afterwards.
 */
#include "entities/EntityBehaviorExecuteAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorExecuteAction, 2.0f, CEntityBehavior)

void CEntityBehaviorExecuteAction::DeclareProperties(CPropertyBuilder<CEntityBehaviorExecuteAction>& p)
{
  p.Object("Action", &CEntityBehaviorExecuteAction::m_action, CAction::GetStaticClassInfo());
}

void CEntityBehaviorExecuteAction::SetAction(CAction* action)
{
  m_action.Reset(action);
}

bool CEntityBehaviorExecuteAction::Begin(CEntityAnimated* entity)
{
  // Having no action is not a failure: nothing runs and the behaviour still begins normally.
  if (CAction* action = m_action.Get()) {
    CAction::Run(action, entity->GetLayer(), entity, nullptr, nullptr, this, &m_action);
  }
  return true;
}
