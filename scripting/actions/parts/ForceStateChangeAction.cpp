/*
 * Passes a chosen state to the CVraskAI found on a target; the target name and the search come
 * from the base class, so only the step for one target is defined here.
 */
#include "scripting/actions/parts/ForceStateChangeAction.h"

#include "ai/faction/VraskAI.h"
#include "kernel/LayerPart.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CForceStateChangeAction, 1.0f, COrvaneTargetedAction)

void CForceStateChangeAction::DeclareProperties(CPropertyBuilder<CForceStateChangeAction>& p)
{
  GameEnumProperty(p, "State", &CForceStateChangeAction::m_state, &CVraskAI::GetStateList);
}

bool CForceStateChangeAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr || m_state == 0) {
    return false;
  }
  // A part without such an AI makes the action fail for that target.
  auto* faction = dynamic_cast<CVraskAI*>(target->FindAI(CVraskAI::GetStaticClassInfo(), true));
  if (faction == nullptr) {
    return false;
  }
  faction->RequestState(m_state, true);
  return true;
}
