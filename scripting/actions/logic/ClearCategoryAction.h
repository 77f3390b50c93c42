#pragma once
// CClearCategoryAction: takes its categories from every part "Who to Clear"
// names; true for each.

#include "scripting/actions/logic/CategoryAction.h"

class CClearCategoryAction : public CCategoryAction
{
  DECLARE_PERSISTENT(CClearCategoryAction)

protected:
  bool ApplyCategories(CLayerPart& target) override;
};
