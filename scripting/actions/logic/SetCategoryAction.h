#pragma once
// CSetCategoryAction: adds its categories to every part "Who to Set" names;
// true for each (also when the part had them already).

#include "scripting/actions/logic/CategoryAction.h"

class CSetCategoryAction : public CCategoryAction
{
  DECLARE_PERSISTENT(CSetCategoryAction)

protected:
  bool ApplyCategories(CLayerPart& target) override;
};
