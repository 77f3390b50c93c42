/*
 * Gives a squad member another model by its index in the model table, and asks for that model at
 * load time so that it is there before the action runs.
 */
#include "game/actions/ReplaceModelAction.h"

#include "game/players/EntityOrvaneTeamMember.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CReplaceModelAction, 1.0f, COrvaneTargetedAction)

void CReplaceModelAction::DeclareProperties(CPropertyBuilder<CReplaceModelAction>& p)
{
  GameEnumProperty(p, "Replacement Model", &CReplaceModelAction::m_replacementModel, &GetModelTableList);
}

bool CReplaceModelAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  if (member == nullptr) {
    return false;
  }
  member->SetReplacementModel(m_replacementModel);
  return true;
}

void CReplaceModelAction::AfterLoad()
{
  // The table loads an entry once (an index past its end means entry 0).
  GetModelTable().GetModel(m_replacementModel);
  COrvaneTargetedAction::AfterLoad();
}
