/*
 * Counts the children that succeed and compares the total with one; empty elements count as
 * failures, and an empty list fails.
 */
#include "scripting/actions/logic/XOrAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CXOrAction, 2.0f, CMultipleActionsAction)

void CXOrAction::DeclareProperties(CPropertyBuilder<CXOrAction>& p)
{
  p.Byte("Early Exit", &CXOrAction::m_earlyExit, 0);
}

bool CXOrAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  std::uint32_t successes = 0;
  for (std::uint32_t i = 0; i < GetActionCount(); ++i) {
    if (GetAction(i) == nullptr || !RunAction(i, layer, triggerPart, triggerAI, instigator)) {
      continue;
    }
    ++successes;
    // One success cannot settle the answer, because a later child may still succeed; a second one
    // can, so the rest may be skipped.
    if (successes > 1 && m_earlyExit != 0) {
      return false;
    }
  }
  return successes == 1;
}
