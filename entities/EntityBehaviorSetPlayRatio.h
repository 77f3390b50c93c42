#pragma once
// CEntityBehaviorSetPlayRatio: sets its entity's play ratio ("New Play
// Ratio") and leaves the stack in its own Begin.

#include "entities/EntityBehavior.h"

class CEntityBehaviorSetPlayRatio : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorSetPlayRatio)
public:
  bool Begin(CEntityAnimated* entity) override;
  void SetNewPlayRatio(float ratio) { m_newPlayRatio = ratio; }

private:
  float m_newPlayRatio = 0.0f;
};

CEntityBehavior* CreateSetPlayRatioBehavior(float ratio);
