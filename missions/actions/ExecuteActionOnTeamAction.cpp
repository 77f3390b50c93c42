/*
 * Fetches the current team and runs the action for each member, ignoring what each run answers.
 */
#include "missions/actions/ExecuteActionOnTeamAction.h"

#include "core/PropertyBuilder.h"
#include "missions/actions/CurrentTeam.h"

IMPLEMENT_PERSISTENT(CExecuteActionOnTeamAction, 1.0f, COrvaneAction)

void CExecuteActionOnTeamAction::DeclareProperties(CPropertyBuilder<CExecuteActionOnTeamAction>& p)
{
  p.Object("Action", &CExecuteActionOnTeamAction::m_action, CAction::GetStaticClassInfo());
}

bool CExecuteActionOnTeamAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                         CLayerPart* instigator)
{
  CAction* action = m_action.Get();
  if (action == nullptr) {
    return false;
  }
  // The loop walks its own copy of the team, so a run that changes the team list does not disturb
  // it. The instigator is preferred for finding the game.
  for (CLayerPart* member : GetCurrentTeamOf(layer, instigator != nullptr ? instigator : triggerPart)) {
    RunForObject(action, layer, triggerPart, triggerAI, member, this);
  }
  return false;
}
