/*
 * Runs the children in list order and combines their answers into one, skipping empty elements.
 */
#include "scripting/actions/logic/OrAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COrAction, 1.0f, CMultipleActionsAction)

void COrAction::DeclareProperties(CPropertyBuilder<COrAction>& p)
{
  p.Byte("Early Exit", &COrAction::m_earlyExit, 0);
}

bool COrAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  bool result = false;
  for (std::uint32_t i = 0; i < GetActionCount(); ++i) {
    if (GetAction(i) == nullptr) {
      continue;
    }
    // RunAction stands left of the || so that the child runs even when result is already true;
    // swapped, short-circuiting would skip every child after the first success.
    result = RunAction(i, layer, triggerPart, triggerAI, instigator) || result;
    if (m_earlyExit != 0 && result) {
      return true;
    }
  }
  return result;
}
