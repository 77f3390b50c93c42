/*
 * Gives the skeleton AI of a target its own copy of the configured attack AI. Execute hands the
 * target name to ApplyToTargets, and ApplyToTarget does the work for one part, answering false
 * when either AI is missing.
 */
#include "scripting/SetAttackAIAction.h"

#include "ai/SkeletonAI.h"
#include "scripting/TargetNameProperty.h"
#include "world/LayerPart.h"

IMPLEMENT_PERSISTENT(CSetAttackAIAction, 1.0f, CAction)

void CSetAttackAIAction::DeclareProperties(CPropertyBuilder<CSetAttackAIAction>& p)
{
  // The expected kind is CAttackAI; any part AI is accepted.
  p.Object("Attack AI", &CSetAttackAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetAttackAIAction::m_target, "$Trigger");
}

bool CSetAttackAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetAttackAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (m_ai.Get() == nullptr || target == nullptr) {
    return false;
  }
  auto* skeleton = dynamic_cast<CSkeletonAI*>(target->FindAI(CSkeletonAI::GetStaticClassInfo(), true));
  if (skeleton == nullptr) {
    return false;
  }
  // Cloning leaves the configured AI with this action, so it can serve further targets and later
  // runs.
  CPersistentObject* clone = m_ai.Get()->Clone();
  auto* copy = dynamic_cast<CLayerPartAI*>(clone);
  if (copy == nullptr) {
    // Nothing else holds the clone yet, so it must be deleted here when it is no part AI.
    delete clone;
    return false;
  }
  skeleton->SetAttackAI(target, copy);
  return true;
}
