/*
 * Runs a child several times within one call, or spreads the runs over time through the action
 * queue. Execute first has the content's count bounded, then loops over it, running or queuing
 * each repetition. Only runs made during the call can affect the answer.
 */
#include "scripting/actions/logic/RepeatAction.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "kernel/ActionQueue.h"
#include "kernel/ActionReport.h"

#include <cstdio>

IMPLEMENT_PERSISTENT(CRepeatAction, 1.0f, CAction)

void CRepeatAction::DeclareProperties(CPropertyBuilder<CRepeatAction>& p)
{
  p.Unsigned("Number of Repetitions", &CRepeatAction::m_repetitions, 0);
  p.Object("Action To Repeat", &CRepeatAction::m_actionToRepeat, CAction::GetStaticClassInfo());
  p.Float("Delay Between", &CRepeatAction::m_delayBetween, 0.0f, 1, 0.0f, 99999.0f, 0.1f).Unit("Seconds");
}

std::uint32_t CRepeatAction::BoundedRepetitions() const
{
  if (m_repetitions <= kMaximumRepetitions) {
    return m_repetitions;
  }
  char message[160];
  std::snprintf(message, sizeof message, "The repeat action asks for %u repetitions; it runs %u", m_repetitions,
                kMaximumRepetitions);
  SendDebugMessage(message);
  return kMaximumRepetitions;
}

bool CRepeatAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  CAction* action = m_actionToRepeat.Get();
  if (action == nullptr) {
    return false;
  }
  // A count of zero skips the loop and so fails, like a missing child.
  const std::uint32_t repetitions = BoundedRepetitions();
  std::uint32_t succeeded = 0;
  for (std::uint32_t i = 0; i < repetitions; ++i) {
    // Each delay is measured from this call, not from the previous repetition: with 3 repetitions
    // and a delay of 2, the child runs now and copies are queued for 2 and 4 seconds. Queued
    // copies are not counted, so with a delay the answer is the first run's alone.
    if (m_delayBetween > 0.0f && i > 0) {
      CActionQueue::AddCloneToLayer(layer, static_cast<float>(i) * m_delayBetween, instigator, triggerPart, triggerAI,
                                    *action);
    } else if (Run(action, layer, triggerPart, triggerAI, instigator, this, &m_actionToRepeat)) {
      ++succeeded;
    }
  }
  return succeeded > 0;
}
