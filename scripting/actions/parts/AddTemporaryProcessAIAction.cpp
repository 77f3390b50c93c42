/*
 * Copies the activities of a process that one part offers into a series and makes that series a
 * temporary task of another. The roles are easy to swap: the targets named by the action are the
 * sources, while the trigger part receives the work. With several sources, ApplyToTarget runs for
 * each and gives the trigger part a separate task each time.
 */
#include "scripting/actions/parts/AddTemporaryProcessAIAction.h"

#include "ai/flow/SeriesAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CAddTemporaryProcessAIAction, 2.0f, COrvaneAction)

void CAddTemporaryProcessAIAction::DeclareProperties(CPropertyBuilder<CAddTemporaryProcessAIAction>& p)
{
  using C = CAddTemporaryProcessAIAction;
  GameEnumProperty(p, "Process", &C::m_process, &GetProcessTypeList, "!None");
  TargetNameProperty(p, "Who To Add From", &C::m_whoToAddFrom, "");
  p.Float("Delay Between Adds", &C::m_delayBetweenAdds, 0.0f, 1, 0.0f, 100000000.0f, 0.1f).Unit("Seconds");
}

// The constructor calls this too, so a new action starts from the same values as a reset one.
void CAddTemporaryProcessAIAction::ResetProperties()
{
  m_process = 0;
  m_whoToAddFrom.Set(nullptr);
  m_delayBetweenAdds = 0.0f;
  COrvaneAction::ResetProperties();
}

bool CAddTemporaryProcessAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                           CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToAddFrom.Get(), triggerPart, triggerAI, instigator, m_delayBetweenAdds,
                        nullptr);
}

bool CAddTemporaryProcessAIAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*,
                                                 CLayerPart* target)
{
  if (target == nullptr || triggerPart == nullptr) {
    return false;
  }
  auto* processes = dynamic_cast<CProcessListAI*>(target->FindAI(CProcessListAI::GetStaticClassInfo(), false));
  // A part without a process list and a list without the wanted process both end as null here,
  // before anything is allocated.
  const CProcess* process = processes != nullptr ? processes->FindProcessOfTypeIndex(m_process) : nullptr;
  if (process == nullptr) {
    return false;
  }
  auto* series = new CSeriesAI;
  // The reset comes first so that it cannot undo the SetWhenDone choice below.
  series->ResetProperties();
  // After its last activity the series reports "AI Done", which ends the
  // temporary task, instead of starting over.
  series->SetWhenDone(CSeriesAI::WhenDoneDoNothing);
  // Activities are cloned in index order, so a process with three gives the series copies of 0, 1
  // and 2, and the source part keeps its own. A process with none still yields a task, with an
  // empty series.
  for (std::uint32_t i = 0; i < process->GetActivityCount(); ++i) {
    series->AppendAI(process->CloneActivity(static_cast<int>(i)));
  }
  // The trigger part takes the task over.
  new CTemporaryTaskAI(triggerPart, series);
  return true;
}
