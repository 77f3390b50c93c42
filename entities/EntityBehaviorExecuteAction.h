#pragma once
// CEntityBehaviorExecuteAction: runs its "Action" once when it begins, with
// the entity as trigger part; it ends at its first update.

#include "core/ObjectProperties.h"
#include "entities/EntityBehavior.h"

class CAction;

class CEntityBehaviorExecuteAction : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorExecuteAction)
public:
  bool Begin(CEntityAnimated* entity) override;
  // Takes the action over.
  void SetAction(CAction* action);

private:
  TObjectPtr<CAction> m_action;
};
