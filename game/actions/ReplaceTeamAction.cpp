/*
 * Swaps the whole squad for a list of roster members. The list holds roster indices, set as a
 * property or through SetTeamList. AfterLoad uses them to fetch the body models early, and Execute
 * passes them to the game's squad role, which makes the swap.
 */
#include "game/actions/ReplaceTeamAction.h"

#include "core/PropertyBuilder.h"
#include "game/Orvane.h"
#include "graphics/Model.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"

#include <vector>

IMPLEMENT_PERSISTENT(CReplaceTeamAction, 1.0f, COrvaneAction)

namespace
{
CNamedList* TeamMemberList()
{
  return &GetStartingRosterTable();
}
} // namespace

void CReplaceTeamAction::DeclareProperties(CPropertyBuilder<CReplaceTeamAction>& p)
{
  p.Array("Team List", &CReplaceTeamAction::m_teamList, EnumElement("Team Member", &TeamMemberList));
  p.String("New Spawn Point Name", &CReplaceTeamAction::m_spawnPointName, "Replace Spawn Point");
  p.Byte("Delete Old Team", &CReplaceTeamAction::m_deleteOldTeam, 0);
}

void CReplaceTeamAction::SetTeamList(const std::vector<int>& rosterIndices)
{
  // The array is changed through its property descriptor, so this name must match the one in
  // DeclareProperties.
  auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Team List"));
  // Emptied first, so the new indices replace the old list instead of adding to it.
  descriptor->Resize(PropertyTarget(this), 0);
  for (int index : rosterIndices) {
    *static_cast<std::int32_t*>(descriptor->AppendElement(PropertyTarget(this))) = index;
  }
}

bool CReplaceTeamAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  if (COrvane* game = GetOrvane()) {
    // The squad role gets a plain vector, copied in list order with duplicates kept.
    std::vector<int> rosterIndices;
    for (std::uint32_t i = 0; i < m_teamList.GetCount(); ++i) {
      rosterIndices.push_back(m_teamList[i]);
    }
    game->GetRoles().GetSquad().ReplaceTeam(rosterIndices, m_deleteOldTeam != 0, m_spawnPointName.GetText());
  }
  // True even without a game object, when nothing was replaced.
  return true;
}

// The base after-load is left out on purpose: the action owns nothing that
// needs it.
void CReplaceTeamAction::AfterLoad()
{
  COrvane* game = GetOrvane();
  if (game == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < m_teamList.GetCount(); ++i) {
    // An index with no roster member behind it is skipped, and the rest of the list still loads.
    if (const CTeamMemberInfo* member = game->GetOrvaneSaveData().GetTeam().GetRosterMember(m_teamList[i])) {
      GetModelTable().GetModel(member->GetBodyModel());
    }
  }
}
