/*
 * Puts off a child action by queueing a clone of it on the layer, together with the delay and the
 * parts it was triggered with.
 */
#include "scripting/actions/logic/DelayAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/ActionQueue.h"

IMPLEMENT_PERSISTENT(CDelayAction, 1.0f, CAction)

void CDelayAction::DeclareProperties(CPropertyBuilder<CDelayAction>& p)
{
  p.Object("Next Action", &CDelayAction::m_nextAction, CAction::GetStaticClassInfo());
  p.Float("Delay", &CDelayAction::m_delay, 1.0f, 1, 0.0f, 9999999.0f, 0.1f)
      .Unit("Seconds")
      .AlternateName("Seconds to Delay");
  p.Byte("Forget Trigger", &CDelayAction::m_forgetTrigger, 0);
}

bool CDelayAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  CAction* next = m_nextAction.Get();
  if (next == nullptr) {
    return true;
  }
  // Only the local parameters are cleared, so the caller's values and this action's own state stay
  // as they were.
  if (m_forgetTrigger != 0) {
    triggerPart = nullptr;
    triggerAI = nullptr;
  }
  CActionQueue::AddCloneToLayer(layer, m_delay, instigator, triggerPart, triggerAI, *next);
  return true;
}
