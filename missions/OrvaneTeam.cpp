// The squad in the live state: the members on the maps, the roster and the
// roster indices of the initial and the shown team.

#include "missions/OrvaneTeam.h"

#include "entities/EntityDestructable.h"
#include "entities/TeamMemberState.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "missions/ClientTeamInfoCreator.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"

#include <algorithm>

namespace
{
// Event kind of the objectives for a member joining the team.
constexpr int kObjectiveEventJoined = 1;
} // namespace

// Adding a part twice neither takes a second slot nor raises a second join event. The member is in
// the list before the objectives are told, so a handler that reads the team finds it there.
void COrvaneTeam::AddToCurrentTeam(CLayerPart* member)
{
  if (member == nullptr) {
    return;
  }
  std::vector<CLayerPart*> team = GetCurrentTeam();
  if (std::find(team.begin(), team.end(), member) != team.end()) {
    return;
  }
  auto& descriptor = SaveDataProperty<CArrayProperty>("Current Team");
  member->AddListener(&m_state);
  static_cast<CObjectRefBase*>(descriptor.AppendElement(PropertyTarget(&m_state)))->Set(member);
  if (m_state.GetMissionProgress().HasObjectives()) {
    m_state.GetMissionProgress().GetObjectives().OnEvent(member->GetLayer(), kObjectiveEventJoined, member);
  }
}

void COrvaneTeam::RemoveFromCurrentTeam(CLayerPart* member)
{
  std::vector<CLayerPart*> team = GetCurrentTeam();
  const auto found = std::find(team.begin(), team.end(), member);
  // Null is refused explicitly because the list can hold null slots for deleted members: a search
  // for null would match one and remove it.
  if (member == nullptr || found == team.end()) {
    return;
  }
  // SelectMember changes the selection without sending it; the SendSelection call below does that
  // for each player, and runs even when nobody had the member selected.
  const int player = m_state.GetSelections().FindSelectionGroup(member);
  if (player != -1) {
    m_state.GetSelections().SelectMember(member, false, false, player);
  }
  m_state.GetSelections().SendSelection(nullptr, false, -1);
  member->RemoveListener(&m_state);
  auto& descriptor = SaveDataProperty<CArrayProperty>("Current Team");
  // The position in the copy is also the slot's index. When the third of four members leaves, the
  // call gets a new count of 3 and index 2.
  descriptor.Resize(PropertyTarget(&m_state), m_currentTeam.GetCount() - 1, static_cast<int>(found - team.begin()));
  m_state.GetOrders().ForgetMover(member, true);
}

std::vector<CLayerPart*> COrvaneTeam::GetCurrentTeam() const
{
  std::vector<CLayerPart*> team;
  team.reserve(m_currentTeam.GetCount());
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    // Nulls are kept rather than skipped, because RemoveFromCurrentTeam uses an element's position
    // as the slot number.
    team.push_back(dynamic_cast<CLayerPart*>(m_currentTeam[i].GetObject()));
  }
  return team;
}

CLayerPart* COrvaneTeam::GetCurrentTeamPart(int index) const
{
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_currentTeam.GetCount()) {
    return nullptr;
  }
  return dynamic_cast<CLayerPart*>(m_currentTeam[static_cast<std::uint32_t>(index)].GetObject());
}

void COrvaneTeam::SendTeamHealth()
{
  if (m_state.GetPlayerReports() == nullptr) {
    return;
  }
  for (CLayerPart* part : GetCurrentTeam()) {
    // A null slot fails both casts and is skipped, as is a part that has only one of the two
    // roles.
    const auto* member = dynamic_cast<const CTeamMemberState*>(part);
    const auto* body = dynamic_cast<const CEntityDestructable*>(part);
    // Only squad members have an index the team bar knows.
    if (member != nullptr && body != nullptr) {
      m_state.GetPlayerReports()->SendMemberDamage(member->GetTeamMemberIndex(), body->GetHealthFraction(), false, -1);
    }
  }
}

// Unlike AddToCurrentTeam, this takes the list as given, with no check for duplicates and no join
// event. Listening to the old members ends before the resize, because afterwards the slots no
// longer lead to them.
void COrvaneTeam::SetCurrentTeam(std::vector<CLayerPart*> members)
{
  auto& team = SaveDataProperty<CArrayProperty>("Current Team");
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    StopListeningTo(m_currentTeam[i].GetObject(), &m_state);
  }
  team.Resize(PropertyTarget(&m_state), 0);
  for (CLayerPart* member : members) {
    static_cast<CObjectRefBase*>(team.AppendElement(PropertyTarget(&m_state)))->Set(member);
    ListenTo(member, &m_state);
  }
}

std::vector<int> COrvaneTeam::GetCurrentTeamMembers() const
{
  std::vector<int> members;
  for (std::uint32_t i = 0; i < m_currentTeamMembers.GetCount(); ++i) {
    members.push_back(static_cast<int>(m_currentTeamMembers[i]));
  }
  return members;
}

void COrvaneTeam::ClearCurrentTeamMembers()
{
  SaveDataProperty<CArrayProperty>("Current Team Member").Resize(PropertyTarget(&m_state), 0);
}

void COrvaneTeam::AddCurrentTeamMember(int rosterIndex)
{
  const std::vector<int> members = GetCurrentTeamMembers();
  if (std::find(members.begin(), members.end(), rosterIndex) != members.end()) {
    return;
  }
  auto& list = SaveDataProperty<CArrayProperty>("Current Team Member");
  *static_cast<std::uint32_t*>(list.AppendElement(PropertyTarget(&m_state))) = static_cast<std::uint32_t>(rosterIndex);
}

// Filters a copy and rebuilds the list from it, so the remaining indices keep their order:
// removing 5 from 2, 5, 7 leaves 2, 7. An index that is not there leaves the contents as they
// were.
void COrvaneTeam::RemoveCurrentTeamMember(int rosterIndex)
{
  std::vector<int> members = GetCurrentTeamMembers();
  members.erase(std::remove(members.begin(), members.end(), rosterIndex), members.end());
  ClearCurrentTeamMembers();
  for (int member : members) {
    AddCurrentTeamMember(member);
  }
}

std::vector<int> COrvaneTeam::GetInitialTeam() const
{
  std::vector<int> team;
  for (std::uint32_t i = 0; i < m_initialTeam.GetCount(); ++i) {
    team.push_back(static_cast<int>(m_initialTeam[i]));
  }
  return team;
}

void COrvaneTeam::SetInitialTeam(const std::vector<int>& rosterIndices)
{
  auto& list = SaveDataProperty<CArrayProperty>("Initial Team");
  list.Resize(PropertyTarget(&m_state), 0);
  for (int index : rosterIndices) {
    *static_cast<std::uint32_t*>(list.AppendElement(PropertyTarget(&m_state))) = static_cast<std::uint32_t>(index);
  }
}

void COrvaneTeam::DeleteCurrentTeam()
{
  // Emptied before the members go, so their "Delete" finds nothing here.
  const std::vector<CLayerPart*> members = GetCurrentTeam();
  SetCurrentTeam({});
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    if (*member == nullptr) {
      continue;
    }
    // Taken off its layer before the delete, so the layer is not left with a pointer to a deleted
    // part.
    if (CLayer* layer = (*member)->GetLayer()) {
      layer->RemovePart(*member);
    }
    delete *member;
  }
}

CTeamMemberInfo* COrvaneTeam::GetRosterMember(int index) const
{
  return index >= 0 && index < GetRosterCount() ? m_roster[static_cast<std::uint32_t>(index)].Get() : nullptr;
}

int COrvaneTeam::GetRosterHeadIcon(int index) const
{
  const CTeamMemberInfo* member = GetRosterMember(index);
  return member != nullptr ? member->GetHeadIcon() : -1;
}

void COrvaneTeam::CreateClientTeamInfo(int rosterIndex)
{
  // The index comes from a host message on a client: a record for no member
  // of the roster would be one the team bar can never show.
  CTeamMemberInfo* member = GetRosterMember(rosterIndex);
  if (member == nullptr) {
    return;
  }
  // Without a registered creator no record is made, but the portrait resources are still loaded.
  if (FClientTeamInfoCreator creator = GetClientTeamInfoCreator()) {
    creator(rosterIndex);
  }
  member->PreloadPortraitResources();
}

// Compares the member's own index, not its position in the team; empty slots and parts that are no
// squad members are passed over.
bool COrvaneTeam::IsTeamMemberId(int index) const
{
  for (CLayerPart* part : GetCurrentTeam()) {
    const auto* member = dynamic_cast<const CTeamMemberState*>(part);
    if (member != nullptr && member->GetTeamMemberIndex() == index) {
      return true;
    }
  }
  return false;
}

void COrvaneTeam::ResetRoster()
{
  auto& roster = SaveDataProperty<CArrayProperty>("Roster");
  roster.Resize(PropertyTarget(&m_state), 0);
  CStartingRosterTable& table = GetStartingRosterTable();
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    CPersistentObject* entry = table.GetEntry(i);
    CPersistentObject* clone = entry != nullptr ? entry->Clone() : nullptr;
    // Catches a missing entry, a null clone and an object of another class alike; deleting null
    // does nothing. Skipped entries leave no gap, so roster indices can differ from table indices:
    // if entry 1 of 0, 1, 2 is skipped, entry 2 becomes roster index 1.
    if (dynamic_cast<CTeamMemberInfo*>(clone) == nullptr) {
      delete clone;
      continue;
    }
    static_cast<TObjectPtr<CTeamMemberInfo>*>(roster.AppendElement(PropertyTarget(&m_state)))->Reset(clone);
  }
}

// Empties the slot without shrinking the list, so the members after it keep their positions: with
// slot 1 of 4 cleared, the next member is still at 2 and the count stays 4. RemoveFromCurrentTeam
// closes the gap instead.
bool COrvaneTeam::ForgetGoingMember(const CPersistentObject* member)
{
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    if (m_currentTeam[i].GetObject() == member) {
      m_currentTeam[i].Set(nullptr);
      return true;
    }
  }
  return false;
}

void COrvaneTeam::ListenAgain()
{
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    ListenTo(m_currentTeam[i].GetObject(), &m_state);
  }
}

// Only the listening ends; the slots keep their references, so ListenAgain can take it up again.
void COrvaneTeam::StopListening()
{
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    StopListeningTo(m_currentTeam[i].GetObject(), &m_state);
  }
}
