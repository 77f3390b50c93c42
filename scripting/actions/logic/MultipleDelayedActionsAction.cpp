/*
 * Runs the first child at once and queues clones of the rest on the layer with growing delays.
 */
#include "scripting/actions/logic/MultipleDelayedActionsAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/ActionQueue.h"

IMPLEMENT_PERSISTENT(CMultipleDelayedActionsAction, 1.0f, CMultipleActionsAction)

void CMultipleDelayedActionsAction::DeclareProperties(CPropertyBuilder<CMultipleDelayedActionsAction>& p)
{
  p.Float("Delay Between Actions", &CMultipleDelayedActionsAction::m_delayBetweenActions, 1.0f, 1, 0.0f, 999999.0f)
      .Unit("Seconds");
}

bool CMultipleDelayedActionsAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                            CLayerPart* instigator)
{
  // An empty first element gives false, though the later children are still queued.
  const bool result = GetAction(0) != nullptr && RunAction(0, layer, triggerPart, triggerAI, instigator);
  for (std::uint32_t i = 1; i < GetActionCount(); ++i) {
    if (const CAction* action = GetAction(i)) {
      // The index counts empty elements too: with a delay of 2 and element 1 empty, element 2 is
      // still due after 4 seconds.
      CActionQueue::AddCloneToLayer(layer, static_cast<float>(i) * m_delayBetweenActions, instigator, triggerPart,
                                    triggerAI, *action);
    }
  }
  return result;
}
