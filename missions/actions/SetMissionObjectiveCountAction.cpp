/*
 * Finds the named objective through the base class and adds to its count if it is of the counting
 * kind.
 */
#include "missions/actions/SetMissionObjectiveCountAction.h"

#include "core/PropertyBuilder.h"
#include "missions/CountMissionObjective.h"

IMPLEMENT_PERSISTENT(CSetMissionObjectiveCountAction, 1.0f, CSetMissionObjectiveAction)

void CSetMissionObjectiveCountAction::DeclareProperties(CPropertyBuilder<CSetMissionObjectiveCountAction>& p)
{
  p.Int("Count", &CSetMissionObjectiveCountAction::m_count, 1, 1, 1, 1000);
}

bool CSetMissionObjectiveCountAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*,
                                              CLayerPart* instigator)
{
  // The cast gives null both for a missing objective and for one of another kind, so either case
  // answers false and changes nothing.
  auto* objective =
      dynamic_cast<CCountMissionObjective*>(FindObjective(layer, triggerPart != nullptr ? triggerPart : instigator));
  if (objective == nullptr) {
    return false;
  }
  objective->AddCount(layer, m_count);
  return true;
}
