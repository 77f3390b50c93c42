/*
 * Runs the children in index order and folds their answers into one; empty slots are skipped and
 * count neither for nor against success.
 */
#include "scripting/actions/logic/AndAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CAndAction, 2.0f, CMultipleActionsAction)

void CAndAction::DeclareProperties(CPropertyBuilder<CAndAction>& p)
{
  p.Byte("Early Exit", &CAndAction::m_earlyExit, 0);
}

bool CAndAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  bool result = true;
  for (std::uint32_t i = 0; i < GetActionCount(); ++i) {
    if (GetAction(i) == nullptr) {
      continue;
    }
    // The call stands left of && so that the child runs even after a failure; swapped, the short
    // circuit would skip it.
    result = RunAction(i, layer, triggerPart, triggerAI, instigator) && result;
    if (m_earlyExit != 0 && !result) {
      return false;
    }
  }
  return result;
}
