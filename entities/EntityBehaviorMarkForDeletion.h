#pragma once
// CEntityBehaviorMarkForDeletion: kills its entity as a plain part ("Died",
// the game's hook, marked for deletion) and leaves the stack in its own
// Begin when it is on it.

#include "entities/EntityBehavior.h"

class CEntityBehaviorMarkForDeletion : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorMarkForDeletion)
public:
  bool Begin(CEntityAnimated* entity) override;
};

CEntityBehavior* CreateMarkForDeletionBehavior();
