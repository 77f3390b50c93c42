/*
 * Tests a part's flags against the chosen categories without changing the part.
 */
#include "scripting/actions/logic/CheckCategoryAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CCheckCategoryAction, 1.0f, COrvaneAction)

void CCheckCategoryAction::DeclareProperties(CPropertyBuilder<CCheckCategoryAction>& p)
{
  TargetNameProperty(p, "Who to Check", &CCheckCategoryAction::m_targets, "$Instigator");
  p.Flags("Category to Check", &CCheckCategoryAction::m_categories, &GetCategoryList());
}

bool CCheckCategoryAction::ApplyCategories(CLayerPart& target)
{
  // One shared bit is enough: flags 6 and categories 12 share 4, so the answer is true.
  return (target.GetFlags() & GetCategories()) != 0;
}
