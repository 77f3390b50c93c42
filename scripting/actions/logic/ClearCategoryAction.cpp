/*
 * Takes the chosen categories off a part through ClearFlags.
 */
#include "scripting/actions/logic/ClearCategoryAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CClearCategoryAction, 1.0f, COrvaneAction)

void CClearCategoryAction::DeclareProperties(CPropertyBuilder<CClearCategoryAction>& p)
{
  TargetNameProperty(p, "Who to Clear", &CClearCategoryAction::m_targets, "$Instigator");
  p.Flags("Category to Clear", &CClearCategoryAction::m_categories, &GetCategoryList());
}

bool CClearCategoryAction::ApplyCategories(CLayerPart& target)
{
  target.ClearFlags(GetCategories());
  // True even when the part had none of the categories: the answer says a part was reached, not
  // that something changed.
  return true;
}
