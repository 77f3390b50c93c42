/*
 * Points skeleton AIs at a chosen victim. Execute runs over the attackers, so the target that
 * reaches ApplyToTarget is the attacker, and the victim is looked up there again for each one.
 */
#include "scripting/actions/orders/SetTargetAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT(CSetTargetAction, 1.0f, CAction)

void CSetTargetAction::DeclareProperties(CPropertyBuilder<CSetTargetAction>& p)
{
  TargetNameProperty(p, "Target to attack", &CSetTargetAction::m_victim, "$Instigator");
  TargetNameProperty(p, "Attacker", &CSetTargetAction::m_attacker, "$Trigger");
}

bool CSetTargetAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_attacker.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetTargetAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                     CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // The search starts from the attacker's layer. Trigger part, instigator and trigger AI go along
  // so that names such as the default "$Instigator" can be resolved.
  CLayerPart* victim =
      FindSingleTarget(target->GetLayer(), m_victim.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  auto* skeleton = dynamic_cast<CSkeletonAI*>(target->FindAI(CSkeletonAI::GetStaticClassInfo(), true));
  // Everything is checked before SetTarget, so an attacker that fails here is not given a new
  // target.
  if (skeleton == nullptr || victim == nullptr || (victim->GetFlags() & LayerPartCollideable) == 0) {
    return false;
  }
  skeleton->SetTarget(target, victim);
  return true;
}
