/*
 * Hands a set of target categories to the skeleton AI of each named part. Execute resolves the
 * names and ApplyToTarget finds the AI and sets the categories; a derived class can replace the
 * second step and keep the first.
 */
#include "scripting/actions/orders/SetTargetTypeAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetTargetTypeAction, 1.0f, CAction)

void CSetTargetTypeAction::DeclareProperties(CPropertyBuilder<CSetTargetTypeAction>& p)
{
  TargetNameProperty(p, "Entity Name", &CSetTargetTypeAction::m_entityName, "$Trigger");
  // The categories share one 32-bit value as flags, and it starts at 0, with no category set.
  p.Flags("Valid Targets", &CSetTargetTypeAction::m_validTargets, &GetCategoryList());
}

bool CSetTargetTypeAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_entityName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetTargetTypeAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  auto* skeleton = dynamic_cast<CSkeletonAI*>(target->FindAI(CSkeletonAI::GetStaticClassInfo(), true));
  if (skeleton == nullptr) {
    return false;
  }
  // The part goes along with the categories because the call also restarts its AI.
  skeleton->SetValidTargets(target, m_validTargets);
  return true;
}
