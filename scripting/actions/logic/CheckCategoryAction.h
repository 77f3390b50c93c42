#pragma once
// CCheckCategoryAction: a question for conditions: has any part "Who to
// Check" names at least one of the categories? An empty set never matches.

#include "scripting/actions/logic/CategoryAction.h"

class CCheckCategoryAction : public CCategoryAction
{
  DECLARE_PERSISTENT(CCheckCategoryAction)

protected:
  bool ApplyCategories(CLayerPart& target) override;
};
