/*
 * Gates a child action by game time. Execute compares the clock with the stored next allowed time
 * and runs either the child or the fail action. Running the fail action leaves that time alone, so
 * refused calls do not lengthen the wait.
 */
#include "scripting/actions/logic/OnlyOnceEveryXSecondsAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/ActionQueue.h"

IMPLEMENT_PERSISTENT(COnlyOnceEveryXSecondsAction, 2.0f, CAction)

void COnlyOnceEveryXSecondsAction::DeclareProperties(CPropertyBuilder<COnlyOnceEveryXSecondsAction>& p)
{
  p.Object("Action", &COnlyOnceEveryXSecondsAction::m_action, CAction::GetStaticClassInfo());
  p.Float("Min Time", &COnlyOnceEveryXSecondsAction::m_minTime, 5.0f, 1, 0.0f, 9999999.0f).Unit("Seconds");
  p.Float("Next Alowable Time", &COnlyOnceEveryXSecondsAction::m_nextAllowableTime, 0.0f);
  p.Object("Fail Action", &COnlyOnceEveryXSecondsAction::m_failAction, CAction::GetStaticClassInfo());
}

bool COnlyOnceEveryXSecondsAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                           CLayerPart* instigator)
{
  const float now = CActionQueue::GetGameTime();
  if (m_nextAllowableTime == 0.0f || now >= m_nextAllowableTime) {
    const bool result = Run(m_action.Get(), layer, triggerPart, triggerAI, instigator, this, &m_action);
    // The wait starts whether or not the child succeeded, and counts from the time read before it
    // ran: a run at 12 with a minimum of 5 allows the next from 17 on.
    m_nextAllowableTime = now + m_minTime;
    return result;
  }
  Run(m_failAction.Get(), layer, triggerPart, triggerAI, instigator, this, &m_failAction);
  return false;
}
