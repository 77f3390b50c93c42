/*
 * Asks whether the parts found by name have a given field, with a strict test for squad members
 * and a loose one for other characters. Execute passes the name to ApplyToTargets, and
 * ApplyToTarget judges one part from the squad member's record or, failing that, from its type.
 */
#include "game/actions/CheckForClassAction.h"

#include "entities/EntityCharacter.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/TargetNameProperty.h"
#include "missions/TeamMemberInfo.h"
#include "rules/CharacterLists.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CCheckForClassAction, 1.0f, COrvaneAction)

namespace
{
CNamedList* FieldsToCheck()
{
  return &GetCharacterFieldTable();
}
} // namespace

void CCheckForClassAction::DeclareProperties(CPropertyBuilder<CCheckForClassAction>& p)
{
  TargetNameProperty(p, "Who To Check", &CCheckForClassAction::m_whoToCheck, "$Instigator");
  GameEnumProperty(p, "Class", &CCheckForClassAction::m_class, &FieldsToCheck);
}

bool CCheckForClassAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToCheck.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCheckForClassAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // A squad member is settled here: one with no record or another field returns false and does not
  // fall through to the looser test below.
  if (auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target)) {
    const CTeamMemberInfo* record = member->GetTeamMemberData();
    return record != nullptr && record->GetField() == m_class;
  }
  // A null target fails both casts, so it ends here as false.
  return dynamic_cast<CEntityCharacter*>(target) != nullptr;
}
