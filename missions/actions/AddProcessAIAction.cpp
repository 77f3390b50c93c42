/*
 * Clones the configured AI and queues the clone as an order for one target in the live game state.
 */
#include "missions/actions/AddProcessAIAction.h"

#include "ai/control/PlayerAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "kernel/LayerPartAI.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"

IMPLEMENT_PERSISTENT(CAddProcessAIAction, 1.0f, COrvaneTargetedAction)

void CAddProcessAIAction::DeclareProperties(CPropertyBuilder<CAddProcessAIAction>& p)
{
  p.Object("Process AI", &CAddProcessAIAction::m_processAI, CLayerPartAI::GetStaticClassInfo());
}

bool CAddProcessAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  CLayerPartAI* prototype = m_processAI.Get();
  // A null target fails here too, since dynamic_cast of null gives null, so the lines below can
  // dereference it.
  if (prototype == nullptr || dynamic_cast<CEntityCharacter*>(target) == nullptr) {
    return false;
  }
  COrvaneSaveData* state = FindLiveState(target->GetLayer(), target);
  // Checked before the clone is made, so a refusal has nothing to free.
  if (state == nullptr || target->FindAI(CPlayerAI::GetStaticClassInfo(), false) == nullptr) {
    return false;
  }
  // A player AI that takes no orders drops the copy; the order was still given.
  state->GetOrders().QueueOrder(target, dynamic_cast<CAIBase*>(prototype->Clone()), false);
  return true;
}
