#pragma once
// CSetPursueAIAction: gives every enemy its "Target" names a copy of its "Pursue AI" as the
// sub-AI of the skeleton's Pursue state (SetPursueAI). The action keeps its own
// object, so it can run again and every enemy gets a copy of its own. An
// empty "Pursue AI" or a part without a skeleton AI fails for that part.

#include "scripting/actions/orders/SkeletonSubAIActionBase.h"

class CSetPursueAIAction : public CSkeletonSubAIActionBase
{
  DECLARE_PERSISTENT(CSetPursueAIAction)
public:
  CSetPursueAIAction();
};
