#pragma once
// The squad on the map, as one role of the game object: the pending team
// (the roster indices the next map start places) made into squad members,
// placed on spawn points, driven by player AIs and made known to every
// player; the team entered, left, replaced and sorted by rank; and the
// receiving side of the team messages. The live state's record of who is in
// the team is COrvaneTeam (missions/), which this role keeps up to date.
// COrvane owns it and keeps the layer game's PreloadPlayers and the team
// side of AddPartToLayer and RemovePartFromLayer, which hand on to it.

#include <string>
#include <vector>

class CLayer;
class CLayerPart;
class COrvane;
struct SFloatPair;

class COrvaneSquad
{
public:
  explicit COrvaneSquad(COrvane& game) : m_game(game) {}
  COrvaneSquad(const COrvaneSquad&) = delete;
  COrvaneSquad& operator=(const COrvaneSquad&) = delete;

  // --- The pending team ---
  const std::vector<int>& GetPendingTeam() const { return m_pendingTeam; }
  // The start of play orders the pending team by rank.
  void SortPendingTeamByRank() { SortTeamByRank(m_pendingTeam); }
  // Team-bar records deleted, the pending list replaced by the list and
  // "Current Team Member" refilled with its indices (none for an empty list).
  void ResetTeam(const std::vector<int>& rosterIndices);
  // Every live member deleted first.
  void ResetTeamAndRespawn(const std::vector<int>& rosterIndices);
  // Ordered in place by each roster entry's rank ("Sort Order", lowest
  // first); equal ranks keep their order.
  void SortTeamByRank(std::vector<int>& rosterIndices) const;

  // --- Making and placing members ---
  // The pending team, sorted by rank, gets its team-bar records; on the host
  // each member not yet on a map is made and placed at FindSpawnPoint (no
  // name, the map, the spawn name), else at "<spawn> <n>" (n its place in
  // the team, from 1), then joins the team and every player hears of its
  // data; the pending list empties and every view jumps to the first member.
  void EnterPendingTeam(CLayer* layer, const char* spawnName, const SFloatPair* offset);
  // A new squad member of the roster entry, from its body model; a model
  // that makes another class is fatal. Null for an index past the roster.
  CLayerPart* CreateTeamMember(int rosterIndex);
  // The spawn point for a member, first match wins: the named part (or the
  // first free numbered point of that name), the member's own "<name> Spawn
  // Point" (or the first free point named after its field), the first free
  // numbered point of the fallback; null when none.
  CLayerPart* FindSpawnPoint(const char* name, CLayer* layer, CLayerPart* member, const char* fallback);
  // Squad members at FindSpawnPoint (their spawn name, their map, "Tavrel
  // Spawn Point") plus their offset; other characters at the team spawn
  // point of their name. The four lists run in step.
  void PlaceTeam(const std::vector<CLayerPart*>& characters, const std::vector<std::string>& spawnNames,
                 const std::vector<SFloatPair>& offsets, const std::vector<CLayer*>& maps);

  // --- Entering and leaving the team (host only) ---
  // The member joins "Current Team", gets a player AI idling when it has
  // none, the team categories and the update monitor; every player hears of
  // it.
  void AddToTeam(CLayerPart* member);
  void RemoveFromTeam(CLayerPart* member);
  // The list becomes the pending team; in play the live members leave (and
  // die with the kill flag) and the new team is placed on player 0's map.
  void ReplaceTeam(const std::vector<int>& rosterIndices, bool kill, const char* spawnName);
  // A character filed on or taken off a map: its selection markers go with
  // it, and a squad member's wider update monitor.
  void OnPartAddedToLayer(CLayerPart* part, CLayer* layer);
  void OnPartRemovedFromLayer(CLayerPart* part, CLayer* layer);

  // --- The team messages ---
  // The live team's roster indices, in team order, to the player (every
  // player for -1); nothing for an empty team, so a receiver keeps the list
  // it has.
  void SendPreloadTeam(int player);
  // The receiving side: a member joins "Current Team Member" once with its
  // team-bar record; a member leaves the list; a member's team-bar record is
  // made.
  void PreloadMemberData(int rosterIndex);
  void ForgetPreloadedMember(int rosterIndex);
  void PreloadClientMemberData(int rosterIndex);

private:
  COrvane& m_game;
  std::vector<int> m_pendingTeam;
};
