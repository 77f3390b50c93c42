/*
 * Adds squad members to the current team. Execute passes the target name to the inherited
 * ApplyToTargets, and ApplyToTarget deals with a single part.
 */
#include "game/actions/AddToTeamAction.h"

#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CAddToTeamAction, 1.0f, COrvaneAction)

void CAddToTeamAction::DeclareProperties(CPropertyBuilder<CAddToTeamAction>& p)
{
  TargetNameProperty(p, "Who To Add", &CAddToTeamAction::m_whoToAdd, "$Instigator");
}

bool CAddToTeamAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToAdd.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CAddToTeamAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  COrvane* game = GetOrvane();
  // The cast also gives null for a null target, so that case, a part of another kind and a missing
  // game all answer false.
  if (member == nullptr || game == nullptr) {
    return false;
  }
  game->GetRoles().GetSquad().AddToTeam(member);
  return true;
}
