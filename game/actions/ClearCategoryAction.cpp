/*
 * Clears a mask of category bits on the parts found by name. Execute passes the name and this
 * action to ApplyToTargets, and ApplyToTarget does the clearing on a single part.
 */
#include "game/actions/ClearCategoryAction.h"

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

bool CClearCategoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CClearCategoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  target->ClearFlags(m_categories);
  // True means that there was a part to clear, not that it had one of the categories before.
  return true;
}
