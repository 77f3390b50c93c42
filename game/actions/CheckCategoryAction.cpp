/*
 * Tests parts found by name against a mask of category bits. Execute passes the name and this
 * action to ApplyToTargets, and ApplyToTarget gives the answer for a single part.
 */
#include "game/actions/CheckCategoryAction.h"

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

bool CCheckCategoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCheckCategoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // One shared bit is enough: flags 0110 against a mask of 0011 leave 0010, which passes.
  return (target->GetFlags() & m_categories) != 0;
}
