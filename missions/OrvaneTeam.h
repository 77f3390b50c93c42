#pragma once
// COrvaneTeam: the squad, as a role of the live state: the members on the
// maps ("Current Team"), the roster of characters, the roster indices of the
// team the mission started with and of the team the team bar shows. All four
// are properties of the live state (COrvaneSaveData holds those fields, in
// the order written); this role is what reads and changes them. The live
// state listens to every member, so that a member who dies or goes leaves.

#include "core/ObjectProperties.h"

#include <cstdint>
#include <vector>

class CLayerPart;
class COrvaneSaveData;
class CTeamMemberInfo;

class COrvaneTeam
{
public:
  COrvaneTeam(COrvaneSaveData& state, TArray<CObjectRefBase>& currentTeam, TArray<TObjectPtr<CTeamMemberInfo>>& roster,
              TArray<std::uint32_t>& initialTeam, TArray<std::uint32_t>& currentTeamMembers)
      : m_state(state), m_currentTeam(currentTeam), m_roster(roster), m_initialTeam(initialTeam),
        m_currentTeamMembers(currentTeamMembers)
  {
  }
  COrvaneTeam(const COrvaneTeam&) = delete;
  COrvaneTeam& operator=(const COrvaneTeam&) = delete;

  // --- Team ---
  // Joins "Current Team" (listened to); the objectives hear of it.
  void AddToCurrentTeam(CLayerPart* member);
  // Leaves "Current Team": deselected and every selection sent, its move
  // entry and marker gone.
  void RemoveFromCurrentTeam(CLayerPart* member);
  // The "Current Team" members in order; a slot whose member was deleted is null.
  std::vector<CLayerPart*> GetCurrentTeam() const;
  // GetCurrentTeam's size without building the list: every peer's member
  // index is checked against it.
  std::uint32_t GetCurrentTeamSize() const { return m_currentTeam.GetCount(); }
  // GetCurrentTeam()[index] without building the list; null for a deleted
  // member or an index out of range.
  CLayerPart* GetCurrentTeamPart(int index) const;
  // Every player is sent each member's health (team-member index, fraction
  // of its model's hit points), in team order, not to be shown at once.
  void SendTeamHealth();
  // Replaces the team, listening to each new member.
  void SetCurrentTeam(std::vector<CLayerPart*> members);
  // "Current Team/Current Team Member": the roster indices of the chosen team.
  std::uint32_t GetCurrentTeamMemberCount() const { return m_currentTeamMembers.GetCount(); }
  std::uint32_t GetCurrentTeamMember(std::uint32_t index) const { return m_currentTeamMembers[index]; }
  // "Initial Team": the roster indices of the team as the mission started.
  std::uint32_t GetInitialTeamCount() const { return m_initialTeam.GetCount(); }
  std::uint32_t GetInitialTeamMember(std::uint32_t index) const { return m_initialTeam[index]; }
  // "Current Team Member": the roster indices the team bar shows; an index
  // already there is not added again.
  std::vector<int> GetCurrentTeamMembers() const;
  void ClearCurrentTeamMembers();
  void AddCurrentTeamMember(int rosterIndex);
  void RemoveCurrentTeamMember(int rosterIndex);
  std::vector<int> GetInitialTeam() const;
  void SetInitialTeam(const std::vector<int>& rosterIndices);
  // Every member of "Current Team" taken off its map and deleted, last
  // first; the list is empty after.
  void DeleteCurrentTeam();
  // A member that is going leaves its slot empty; false when it is none.
  bool ForgetGoingMember(const CPersistentObject* member);
  // After a load: the members are listened to again; before the state goes:
  // no longer.
  void ListenAgain();
  void StopListening();

  // --- Roster ---
  // The roster cloned from the starting-roster table in table order (a new
  // game).
  void ResetRoster();
  int GetRosterCount() const { return static_cast<int>(m_roster.GetCount()); }
  // The character at the roster index; null when the index is not below the count.
  CTeamMemberInfo* GetRosterMember(int index) const;
  // Whether a "Current Team" member has that roster index.
  bool IsTeamMemberId(int index) const;
  int GetRosterHeadIcon(int index) const;
  // The team bar's record of the roster member, created on first use (by the
  // front end's creator, when one is registered), then the member's portrait
  // models and head icon loaded. An index outside the roster makes nothing.
  void CreateClientTeamInfo(int rosterIndex);

private:
  COrvaneSaveData& m_state;
  TArray<CObjectRefBase>& m_currentTeam;
  TArray<TObjectPtr<CTeamMemberInfo>>& m_roster;
  TArray<std::uint32_t>& m_initialTeam;
  TArray<std::uint32_t>& m_currentTeamMembers;
};
