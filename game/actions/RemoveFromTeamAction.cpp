/*
 * Takes the squad members found by name out of the team. Execute passes the name to
 * ApplyToTargets, and ApplyToTarget hands each member to the game's squad role, which does the
 * removal.
 */
#include "game/actions/RemoveFromTeamAction.h"

#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CRemoveFromTeamAction, 1.0f, COrvaneAction)

void CRemoveFromTeamAction::DeclareProperties(CPropertyBuilder<CRemoveFromTeamAction>& p)
{
  TargetNameProperty(p, "Who To Remove", &CRemoveFromTeamAction::m_whoToRemove, "$Instigator");
}

bool CRemoveFromTeamAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToRemove.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CRemoveFromTeamAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  COrvane* game = GetOrvane();
  // Both are needed: the member to remove and the game object that holds the squad. Without
  // either, nothing changes.
  if (member == nullptr || game == nullptr) {
    return false;
  }
  game->GetRoles().GetSquad().RemoveFromTeam(member);
  return true;
}
