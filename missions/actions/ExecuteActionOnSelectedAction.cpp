/*
 * Starts from a character, finds the player whose selection holds it, and tries the action on that
 * player's selected members one after another. The first success ends the loop, so later members
 * are not run.
 */
#include "missions/actions/ExecuteActionOnSelectedAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"

IMPLEMENT_PERSISTENT(CExecuteActionOnSelectedAction, 1.0f, COrvaneAction)

void CExecuteActionOnSelectedAction::DeclareProperties(CPropertyBuilder<CExecuteActionOnSelectedAction>& p)
{
  p.Object("Action", &CExecuteActionOnSelectedAction::m_action, CAction::GetStaticClassInfo());
}

// The misuse reports of this action are debug texts, which the game does not
// show; they are left out.
bool CExecuteActionOnSelectedAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                             CLayerPart* instigator)
{
  CAction* action = m_action.Get();
  if (dynamic_cast<CEntityCharacter*>(instigator) == nullptr) {
    return false;
  }
  const COrvaneSaveData* state = FindLiveState(layer, instigator);
  // A missing state also gives -1, so the return below guarantees that state is not null in the
  // loop.
  const int player = state != nullptr ? state->GetSelections().FindSelectingPlayer(instigator) : -1;
  if (player == -1) {
    return false;
  }
  // The count is read again on each pass, so a run that changes the selection also changes how far
  // the loop goes.
  for (int j = 0; j < state->GetSelections().GetSelectedCount(player); ++j) {
    CLayerPart* member = state->GetSelections().GetSelected(j, player);
    if (member != nullptr && action != nullptr &&
        RunForObject(action, member->GetLayer(), triggerPart, triggerAI, member, this)) {
      return true;
    }
  }
  return false;
}
