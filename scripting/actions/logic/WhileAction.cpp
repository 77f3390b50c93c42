/*
 * Loops a condition and a body within a single call, bounded by a count of condition tests. The
 * body's answer is ignored; only the condition decides when the loop ends.
 */
#include "scripting/actions/logic/WhileAction.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "kernel/ActionReport.h"

IMPLEMENT_PERSISTENT(CWhileAction, 1.0f, CAction)

void CWhileAction::DeclareProperties(CPropertyBuilder<CWhileAction>& p)
{
  p.Object("Condition", &CWhileAction::m_condition, CAction::GetStaticClassInfo());
  p.Object("Action To Repeat", &CWhileAction::m_actionToRepeat, CAction::GetStaticClassInfo());
}

bool CWhileAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  if (!m_condition) {
    return false;
  }
  bool ranBody = false;
  for (int testsLeft = kMaximumTests;;) {
    if (!Run(m_condition.Get(), layer, triggerPart, triggerAI, instigator, this, &m_condition)) {
      return ranBody;
    }
    // The count is checked after a success and before the body, so the body runs at most 99 times.
    // A condition that fails on its 100th test still ends the loop normally, with true.
    if (--testsLeft == 0) {
      SendDebugMessage("The while action got stuck in an infinte loop");
      return false;
    }
    ranBody = true;
    Run(m_actionToRepeat.Get(), layer, triggerPart, triggerAI, instigator, this, &m_actionToRepeat);
  }
}
