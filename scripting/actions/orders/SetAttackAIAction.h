#pragma once
// CSetAttackAIAction: gives every enemy its "Target" names a copy of its "Attack AI" as the
// sub-AI of the skeleton's Attack state (SetAttackAI). The action keeps its own
// object, so it can run again and every enemy gets a copy of its own. An
// empty "Attack AI" or a part without a skeleton AI fails for that part.

#include "scripting/actions/orders/SkeletonSubAIActionBase.h"

class CSetAttackAIAction : public CSkeletonSubAIActionBase
{
  DECLARE_PERSISTENT(CSetAttackAIAction)
public:
  CSetAttackAIAction();
};
