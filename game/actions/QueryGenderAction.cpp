/*
 * Compares the gender in a squad member's record with the chosen one; finding the target is left
 * to the base class, so there is no Execute here.
 */
#include "game/actions/QueryGenderAction.h"

#include "game/players/EntityOrvaneTeamMember.h"
#include "missions/OrvaneFrame.h"
#include "missions/TeamMemberInfo.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CQueryGenderAction, 1.0f, COrvaneTargetedAction)

namespace
{
CNamedList* GendersToCheck()
{
  return FindCharacterList("Character Gender");
}
} // namespace

void CQueryGenderAction::DeclareProperties(CPropertyBuilder<CQueryGenderAction>& p)
{
  GameEnumProperty(p, "Gender to Check", &CQueryGenderAction::m_gender, &GendersToCheck);
}

bool CQueryGenderAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  const CTeamMemberInfo* record = member != nullptr ? member->GetTeamMemberData() : nullptr;
  // A null target, a part that is no squad member and a member without a record all arrive as a
  // null record and give false.
  return record != nullptr && record->GetGender() == m_gender;
}
