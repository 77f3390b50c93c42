/*
 * Adds a set of category flags to the parts a target text names. Execute passes the text and the
 * action itself to ApplyToTargets, while ApplyToTarget holds the work for one part.
 */
#include "game/actions/SetCategoryAction.h"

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

bool CSetCategoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetCategoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // A null target reports failure, so the flags are touched only on a real part.
  if (target == nullptr) {
    return false;
  }
  target->SetFlags(m_categories);
  return true;
}
