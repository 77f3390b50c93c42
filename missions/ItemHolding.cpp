/*
 * Tells whether a roster member, or at least one member of a team, holds an item, by comparing
 * discovered forms instead of raw definitions.
 */
#include "missions/ItemHolding.h"

#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"

#include <algorithm>

bool DoesMemberHoldItem(const COrvaneSaveData& state, int rosterIndex, int definition)
{
  const CTeamMemberInfo* member = state.GetTeam().GetRosterMember(rosterIndex);
  int wanted = -1;
  if (member == nullptr || !state.GetDiscoveredItem(definition, wanted)) {
    return false;
  }
  for (std::uint32_t i = 0; i < member->GetInventoryCount(); ++i) {
    const COrvaneInventoryItemHolder* entry = member->GetInventoryItem(i);
    int held = -1;
    // Different definitions match when they lead to the same discovered item: if 4 and 7 both lead
    // to 7, an entry of 4 answers a request for 7.
    if (entry != nullptr && state.GetDiscoveredItem(entry->GetInventoryDefinition(), held) && held == wanted) {
      return true;
    }
  }
  return false;
}

bool DoesTeamHoldItem(const COrvaneSaveData& state, const std::vector<int>& team, int definition)
{
  // An empty team holds nothing.
  return std::any_of(team.begin(), team.end(),
                     [&](int member) { return DoesMemberHoldItem(state, member, definition); });
}
