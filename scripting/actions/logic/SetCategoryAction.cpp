/*
 * Supplies the step that a category action applies to one part: the chosen categories go to the
 * part's SetFlags as a mask. The targets default to "$Instigator", and the choices come from the
 * shared category list.
 */
#include "scripting/actions/logic/SetCategoryAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetCategoryAction, 1.0f, COrvaneAction)

void CSetCategoryAction::DeclareProperties(CPropertyBuilder<CSetCategoryAction>& p)
{
  TargetNameProperty(p, "Who to Set", &CSetCategoryAction::m_targets, "$Instigator");
  p.Flags("Category to Set", &CSetCategoryAction::m_categories, &GetCategoryList());
}

bool CSetCategoryAction::ApplyCategories(CLayerPart& target)
{
  target.SetFlags(GetCategories());
  return true;
}
