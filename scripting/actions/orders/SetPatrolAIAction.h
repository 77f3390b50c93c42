#pragma once
// CSetPatrolAIAction: gives every enemy its "Target" names a copy of its "Patrol AI" as the
// sub-AI of the skeleton's Patrol state (SetPatrolAI). The action keeps its own
// object, so it can run again and every enemy gets a copy of its own. An
// empty "Patrol AI" or a part without a skeleton AI fails for that part.

#include "scripting/actions/orders/SkeletonSubAIActionBase.h"

class CSetPatrolAIAction : public CSkeletonSubAIActionBase
{
  DECLARE_PERSISTENT(CSetPatrolAIAction)
public:
  CSetPatrolAIAction();
};
