/*
 * Moves the squad members of one named group to the action's map and location. Execute walks the
 * current team itself instead of resolving a target name, and calls SwitchMap for each member that
 * matches.
 */
#include "game/actions/OrvaneRelocateGroupAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/LayerPart.h"
#include "missions/actions/CurrentTeam.h"

IMPLEMENT_PERSISTENT(COrvaneRelocateGroupAction, 1.0f, COrvaneSwitchMapActionBase)

void COrvaneRelocateGroupAction::DeclareProperties(CPropertyBuilder<COrvaneRelocateGroupAction>& p)
{
  // The members are chosen by their group, never by a target name.
  if (CProperty* who = p.Find("Who To Switch")) {
    who->SetFlags(0);
  }
  p.CharString("Group Name", &COrvaneRelocateGroupAction::m_groupName, nullptr);
  p.Byte("Make this map active", &COrvaneRelocateGroupAction::m_makeActive, 1);
}

bool COrvaneRelocateGroupAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  const char* wanted = m_groupName.Get();
  // Without a name there is no group to look for, so members without a group are not taken as a
  // match.
  if (wanted == nullptr || wanted[0] == '\0') {
    return false;
  }
  bool anyMoved = false;
  // The instigator decides whose team is meant; the triggering part stands in when there is none.
  for (CLayerPart* member : GetCurrentTeamOf(layer, instigator != nullptr ? instigator : triggerPart)) {
    const auto* squadMember = dynamic_cast<const CEntityOrvaneTeamMember*>(member);
    const char* group = squadMember != nullptr ? squadMember->GetGroupName() : nullptr;
    // The null tests must come before the comparison, which reads both names. A part that is no
    // squad member has a null group here and is skipped.
    if (member != nullptr && member->GetLayer() != nullptr && group != nullptr && group[0] != '\0' &&
        CompareNoCase(group, wanted) == 0) {
      SwitchMap(member, GetNewMapName(), GetNewLocation());
      anyMoved = true;
    }
  }
  return anyMoved;
}
