// The squad on the map: the pending team made into squad members, placed on
// spawn points, driven by player AIs and known to every player; the team
// replaced and sorted by rank. Members are made and placed on the host (or in
// single player); clients hear of them through the team messages.

#include "game/players/OrvaneSquad.h"

#include "game/Orvane.h"

#include "ai/control/PlayerAI.h"
#include "ai/flow/BehaviorAI.h"
#include "core/ErrorReporting.h"
#include "core/ObjectPointerList.h"
#include "core/RefString.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityCharacter.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "game/messages/ForgetPreloadedMemberMessage.h"
#include "game/messages/PreloadMemberDataMessage.h"
#include "game/messages/PreloadMemberMessage.h"
#include "game/messages/PreloadTeamMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "graphics/Model.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "rules/CharacterLists.h"
#include "rules/RankDefinition.h"

#include <algorithm>
#include <string>

namespace
{
// FindFreeNumberedSpawnPoint tries the numbers 1 to 6, so a point named "Gate 7" is not considered
// by that search.
constexpr int kNumberedSpawnPoints = 6;
constexpr float kIdleSeconds = 1000.0f;
constexpr std::uint32_t kMemberMonitorHalfSize = 10;
// OnPartAddedToLayer adds a squad member with this half size, AddToTeam with the smaller one. Both
// removals name only the part, so they need not know which size was used.
constexpr std::uint32_t kFiledMemberMonitorHalfSize = 100;
// The leading space belongs to the name: a member called "Ann" is looked up as "Ann Spawn Point".
constexpr const char* kOwnSpawnSuffix = " Spawn Point";
// PlaceTeam passes this as the fallback, which is searched only with a number behind it: "Tavrel
// Spawn Point 1" to "Tavrel Spawn Point 6".
constexpr const char* kTeamSpawnPointName = "Tavrel Spawn Point";

// A missing layer, a layer without a grid and an empty name all count as not found, so callers can
// pass on what they have unchecked. When several parts share the name, the first one the grid
// reports is taken.
CLayerPart* FindExactPart(CLayer* layer, const std::string& name)
{
  if (layer == nullptr || layer->GetGrid() == nullptr || name.empty()) {
    return nullptr;
  }
  CObjectPointerList found;
  layer->GetGrid()->FindByExactName(found, name.c_str(), 0, 0, 0);
  return found.GetCount() > 0 ? found.GetPartAs<CLayerPart>(0) : nullptr;
}

// The file name of the field's entry without its folder; the first entry
// for an index past the list.
std::string FieldSpawnName(int field)
{
  CDefinitionTable& fields = GetCharacterFieldTable();
  // An empty table has to be caught before the index is corrected, because entry 0 would not exist
  // either.
  if (fields.GetCount() == 0) {
    return "";
  }
  if (field < 0 || field >= fields.GetCount()) {
    field = 0;
  }
  const char* entry = fields.GetName(field);
  std::string name = entry != nullptr ? entry : "";
  // Either kind of slash ends the folder, so "fields/Scout" gives "Scout". An entry ending in a
  // slash gives an empty name, which FindSpawnPoint skips.
  const std::size_t slash = name.find_last_of("/\\");
  return slash != std::string::npos ? name.substr(slash + 1) : name;
}

// Whether the member, centred on the point, would overlap no other active
// collideable part of the map.
bool IsSpawnPointFree(CLayerPart* point, CLayer* layer, CLayerPart* member)
{
  CRect bounds;
  // Without bounds there is nothing to test for overlap, so the point counts as free.
  if (!member->GetBounds(bounds, ShapeKindShape, 0)) {
    return true;
  }
  SFloatPair memberCentre{0, 0};
  SFloatPair pointCentre{0, 0};
  member->GetCenter(memberCentre);
  point->GetCenter(pointCentre);
  // The member is not moved for the test; only a copy of its bounds is shifted by the distance
  // between the two centres. With the member centred at (50, 50) and the point at (200, 120), the
  // shift is (150, 70), and a left edge at 40 is tested at 190. Fractions are cut off towards
  // zero.
  const int dx = static_cast<int>(pointCentre.x - memberCentre.x);
  const int dy = static_cast<int>(pointCentre.y - memberCentre.y);
  const CRect placed{bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
  CObjectPointerList found;
  layer->GetGrid()->Query(found, &placed, ShapeKindShape, LayerPartActive | LayerPartCollideable, 0, 0);
  for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
    CLayerPart* other = found.GetPartAs<CLayerPart>(i);
    // The member may already be on this map near the point, and the point itself lies inside the
    // tested area. Neither may block the place.
    if (other != member && other != point) {
      return false;
    }
  }
  return true;
}

// The first of "<name> 1" to "<name> 6" where the member would overlap no
// other active collideable part; null for none.
CLayerPart* FindFreeNumberedSpawnPoint(const char* name, CLayer* layer, CLayerPart* member)
{
  // A missing number is skipped rather than ending the search, so a map may have only "Gate 2" and
  // "Gate 5". Without a member to measure, the first existing point is taken.
  for (int number = 1; number <= kNumberedSpawnPoints; ++number) {
    CLayerPart* point = FindExactPart(layer, std::string(name) + " " + std::to_string(number));
    if (point == nullptr) {
      continue;
    }
    if (member == nullptr || IsSpawnPointFree(point, layer, member)) {
      return point;
    }
  }
  return nullptr;
}

// The callback runs once for each player view, each time with that view's own outgoing packet, so
// it must write the whole message on every call.
void SendToEveryPlayer(CLayerGame& game, const std::function<void(CNetPacket&)>& write)
{
  CPlayerViewTable* table = game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    write(table->GetAt(player)->hostToPlayer);
  }
}
} // namespace

// --- The pending team ---

void COrvaneSquad::ResetTeam(const std::vector<int>& rosterIndices)
{
  // This changes only the records and the two index lists; no part is made or taken off the map.
  // The pending list is emptied before it is filled, so the argument must not be m_pendingTeam
  // itself.
  DeleteClientTeamInfos();
  m_pendingTeam.clear();
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetTeam().ClearCurrentTeamMembers();
  m_pendingTeam = rosterIndices;
  for (int index : rosterIndices) {
    state.GetTeam().AddCurrentTeamMember(index);
  }
}

// The new members are only noted as pending here; EnterPendingTeam makes and places them.
void COrvaneSquad::ResetTeamAndRespawn(const std::vector<int>& rosterIndices)
{
  m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
  ResetTeam(rosterIndices);
}

void COrvaneSquad::SortTeamByRank(std::vector<int>& rosterIndices) const
{
  // An index without a roster entry is sorted as rank 0.
  const auto rankOf = [this](int index) {
    const CTeamMemberInfo* entry = m_game.GetOrvaneSaveData().GetTeam().GetRosterMember(index);
    return entry != nullptr ? entry->GetRank() : 0;
  };
  // A selection sort in place. Adding 1 to the position, instead of taking 1 from the size, keeps
  // an empty list from wrapping round. Equal ranks can change their order: if rank 1 is listed
  // before rank 2, then 2a, 2b, 1 becomes 1, 2b, 2a.
  for (std::size_t position = 0; position + 1 < rosterIndices.size(); ++position) {
    std::size_t smallest = position;
    for (std::size_t candidate = position + 1; candidate < rosterIndices.size(); ++candidate) {
      if (IsRankListedBefore(rankOf(rosterIndices[candidate]), rankOf(rosterIndices[smallest]))) {
        smallest = candidate;
      }
    }
    std::swap(rosterIndices[position], rosterIndices[smallest]);
  }
}

// --- Making and placing members ---

CLayerPart* COrvaneSquad::CreateTeamMember(int rosterIndex)
{
  const CTeamMemberInfo* entry = m_game.GetOrvaneSaveData().GetTeam().GetRosterMember(rosterIndex);
  if (entry == nullptr) {
    return nullptr;
  }
  const int bodyModel = entry->GetBodyModel();
  GetModelTable().GetModel(bodyModel);
  CLayerPart* part = CreateEntityFromModel(bodyModel, CEntityOrvaneTeamMember::GetStaticClassInfo(), nullptr);
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(part);
  if (member == nullptr) {
    delete part;
    FatalError("Fatal Error", "Player must be an CEntityOrvaneTeamMember");
  }
  member->SetFlags(m_game.GetPlayerCategoryMask() | LayerPartTriesToCollide | LayerPartCollideable);
  member->ClearFlags(LayerPartStationary);
  // The flag is set or cleared outright, so it follows the maximum whatever flags the part was
  // made with.
  if (member->GetMaxHitPoints() > 0.0f) {
    member->SetFlags(LayerPartHasHitPoints);
  } else {
    member->ClearFlags(LayerPartHasHitPoints);
  }
  CRefString fullName;
  entry->GetFullName(fullName);
  // The full name is also a key: EnterPendingTeam finds an existing member by it, and
  // FindSpawnPoint builds the member's own spawn point name from it.
  member->SetName(fullName.GetText());
  member->SetTeamMemberIndex(rosterIndex);
  member->SetFlags(m_game.GetSelectableCategoryMask() | m_game.GetTeamMemberCategoryMask());
  member->BuildInventory();
  return member;
}

// Works in two passes: first each pending member is found or made and placed, then all of them
// join the team. Clients only sort the list and prepare their records.
void COrvaneSquad::EnterPendingTeam(CLayer* layer, const char* spawnName, const SFloatPair* offset)
{
  // Sorting comes first because a member's position in the list gives the number of its
  // last-resort spawn point.
  SortTeamByRank(m_pendingTeam);
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int index : m_pendingTeam) {
    PreloadClientMemberData(index);
  }
  // A client leaves here with its pending list still filled; the list is emptied only on the host
  // or in single player.
  if (m_game.IsNetworkClient()) {
    return;
  }
  const std::string spawn = spawnName != nullptr ? spawnName : "";
  std::vector<CLayerPart*> members;
  for (std::size_t i = 0; i < m_pendingTeam.size(); ++i) {
    const int index = m_pendingTeam[i];
    const CTeamMemberInfo* entry = state.GetTeam().GetRosterMember(index);
    if (entry == nullptr) {
      continue;
    }
    CRefString fullName;
    entry->GetFullName(fullName);
    // A squad member already in the game under this name is reused and stays where it stands. A
    // part of another class with the same name does not count, and a new member is made.
    CLayerPart* member = m_game.FindPartByName(fullName.GetText());
    if (dynamic_cast<CEntityOrvaneTeamMember*>(member) == nullptr) {
      // The result needs no null check: CreateTeamMember returns null only for an index without a
      // roster entry, and those were skipped above.
      member = CreateTeamMember(index);
      if (member->GetLayer() != nullptr) {
        m_game.RemovePartFromLayer(member, member->GetLayer());
      }
      m_game.AddPartToLayer(member, layer);
      // No name is passed, so the member's own point and its field's points are tried before the
      // numbered points of the requested spawn name.
      if (CLayerPart* point = FindSpawnPoint(nullptr, layer, member, spawn.c_str())) {
        m_game.PlacePartAtSpawn(member, layer, point, offset);
      } else {
        // The number comes from the place in the pending list, not from the count of members made.
        // The third entry with the spawn name "Gate" gets "Gate 3" even if the second was skipped.
        const std::string numbered = spawn + " " + std::to_string(i + 1);
        m_game.PlaceAtTeamSpawnPoint(member, layer, numbered.c_str(), offset);
      }
    }
    members.push_back(member);
  }
  for (CLayerPart* member : members) {
    AddToTeam(member);
    // The cast holds because each part in the list either passed the class check above or came
    // from CreateTeamMember.
    const int index = static_cast<CEntityOrvaneTeamMember*>(member)->GetTeamMemberIndex();
    SendToEveryPlayer(m_game,
                      [index](CNetPacket& packet) { CPreloadMemberDataMessage::GetInstance().Write(packet, index); });
  }
  m_pendingTeam.clear();
  const std::vector<CLayerPart*> team = state.GetCurrentTeam();
  if (!team.empty() && team.front() != nullptr) {
    m_game.GetRoles().GetPlayers().JumpPlayerViewTo(team.front(), -1);
  }
}

// The order is the given name, the member's own point, its field's points and then the fallback. A
// point found by its exact name is taken even if something stands on it; only numbered points must
// be free. The fallback is tried only with numbers.
CLayerPart* COrvaneSquad::FindSpawnPoint(const char* name, CLayer* layer, CLayerPart* member, const char* fallback)
{
  if (name != nullptr && name[0] != '\0') {
    if (CLayerPart* point = FindExactPart(layer, name)) {
      return point;
    }
    if (CLayerPart* point = FindFreeNumberedSpawnPoint(name, layer, member)) {
      return point;
    }
  }
  if (member != nullptr) {
    if (CLayerPart* point = FindExactPart(layer, std::string(member->GetName()) + kOwnSpawnSuffix)) {
      return point;
    }
    const auto* squadMember = dynamic_cast<const CEntityOrvaneTeamMember*>(member);
    const CTeamMemberInfo* entry = squadMember != nullptr ? squadMember->GetTeamMemberData() : nullptr;
    const std::string field = entry != nullptr ? FieldSpawnName(entry->GetField()) : "";
    if (!field.empty()) {
      if (CLayerPart* point = FindFreeNumberedSpawnPoint(field.c_str(), layer, member)) {
        return point;
      }
    }
  }
  if (fallback != nullptr && fallback[0] != '\0') {
    return FindFreeNumberedSpawnPoint(fallback, layer, member);
  }
  // The debug text output discards the report of a member without a spawn
  // point; it is placed by name instead.
  return nullptr;
}

// The four lists run in parallel, so the other three must be at least as long as the characters. A
// null character keeps its slot, and the later entries stay matched.
void COrvaneSquad::PlaceTeam(const std::vector<CLayerPart*>& characters, const std::vector<std::string>& spawnNames,
                             const std::vector<SFloatPair>& offsets, const std::vector<CLayer*>& maps)
{
  for (std::size_t i = 0; i < characters.size(); ++i) {
    CLayerPart* character = characters[i];
    if (character == nullptr) {
      continue;
    }
    const std::string& spawn = spawnNames[i];
    if (dynamic_cast<CEntityOrvaneTeamMember*>(character) != nullptr) {
      CLayerPart* point = FindSpawnPoint(spawn.c_str(), maps[i], character, kTeamSpawnPointName);
      m_game.PlacePartAtSpawn(character, maps[i], point, &offsets[i]);
    } else {
      // Any other part is placed at its location plus the offset when no
      // spawn point of the name exists, rather than being left off the map.
      m_game.PlaceAtTeamSpawnPoint(character, maps[i], spawn.c_str(), &offsets[i]);
    }
  }
}

// --- Entering and leaving the game ---

void COrvaneSquad::AddToTeam(CLayerPart* member)
{
  // Only the host or a single player changes the team here; clients learn of it from the message
  // sent at the end.
  if (member == nullptr || m_game.IsNetworkClient()) {
    return;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetTeam().AddToCurrentTeam(member);
  // A member that still has a player AI keeps it, so adding it again does not stack a second one.
  if (member->FindAI(CPlayerAI::GetStaticClassInfo(), false) == nullptr) {
    auto* player = new CPlayerAI;
    player->ResetProperties();
    auto* idle = new CBehaviorAI;
    idle->ResetProperties();
    idle->SetBehavior(CreateIdleBehavior(dynamic_cast<CEntityAnimated*>(member), kIdleSeconds));
    player->SetCurrentAI(idle);
    member->AddAI(player);
  }
  // A member that is on no layer gets no monitor here, which is why EnterPendingTeam puts it on
  // its map first.
  if (CLayer* layer = member->GetLayer()) {
    layer->GetRecord().GetMonitors().Add(member, kMemberMonitorHalfSize, kMemberMonitorHalfSize);
  }
  if (m_game.GetPlayerListHolder().IndexOf(member) < 0) {
    m_game.GetPlayerListHolder().AddPart(member);
  }
  // RemoveFromTeam clears these flags, so a reused member needs them set again, although
  // CreateTeamMember already gave them to a new one.
  member->SetFlags(m_game.GetPlayerCategoryMask() | m_game.GetSelectableCategoryMask() |
                   m_game.GetTeamMemberCategoryMask());
  auto* squadMember = dynamic_cast<CEntityOrvaneTeamMember*>(member);
  const int index = squadMember != nullptr ? squadMember->GetTeamMemberIndex() : 0;
  // The message carries the index in one byte, so roster indices must stay within 0 to 255.
  // RemoveFromTeam has the same limit.
  SendToEveryPlayer(m_game, [index](CNetPacket& packet) {
    CPreloadMemberMessage::GetInstance().Write(packet, static_cast<std::uint8_t>(index));
  });
}

// Undoes AddToTeam but leaves the part on its map and alive; ReplaceTeam decides whether it also
// dies.
void COrvaneSquad::RemoveFromTeam(CLayerPart* member)
{
  if (member == nullptr || m_game.IsNetworkClient()) {
    return;
  }
  m_game.GetOrvaneSaveData().GetTeam().RemoveFromCurrentTeam(member);
  const int listed = m_game.GetPlayerListHolder().IndexOf(member);
  // A part that is not listed has a negative index, which would become a huge position in the
  // unsigned cast.
  if (listed >= 0) {
    m_game.GetPlayerListHolder().RemoveAt(static_cast<std::uint32_t>(listed));
  }
  member->ClearFlags(m_game.GetPlayerCategoryMask() | m_game.GetSelectableCategoryMask() |
                     m_game.GetTeamMemberCategoryMask());
  if (CAIBase* player = member->FindAI(CPlayerAI::GetStaticClassInfo(), false)) {
    player->MarkForDeletion();
  }
  if (CLayer* layer = member->GetLayer()) {
    layer->GetRecord().GetMonitors().Remove(member);
  }
  auto* squadMember = dynamic_cast<CEntityOrvaneTeamMember*>(member);
  const int index = squadMember != nullptr ? squadMember->GetTeamMemberIndex() : 0;
  SendToEveryPlayer(m_game, [index](CNetPacket& packet) {
    CForgetPreloadedMemberMessage::GetInstance().Write(packet, static_cast<std::uint8_t>(index));
  });
}

// For -1 each player gets the message; an index outside the table reaches nobody. An empty team
// sends nothing, so this cannot tell a client that the team is now empty.
void COrvaneSquad::SendPreloadTeam(int player)
{
  std::vector<int> members;
  for (CLayerPart* part : m_game.GetOrvaneSaveData().GetCurrentTeam()) {
    if (const auto* member = dynamic_cast<const CEntityOrvaneTeamMember*>(part)) {
      members.push_back(member->GetTeamMemberIndex());
    }
  }
  if (members.empty()) {
    return;
  }
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    if (player == -1 || player == i) {
      CPreloadTeamMessage::GetInstance().Write(table->GetAt(i)->hostToPlayer, members);
    }
  }
}

void COrvaneSquad::ReplaceTeam(const std::vector<int>& rosterIndices, bool kill, const char* spawnName)
{
  m_pendingTeam = rosterIndices;
  // Outside a running game the new team is only left pending for a later EnterPendingTeam, and the
  // present members stay untouched.
  if (!m_game.IsPlaying() || !m_game.IsGameStarted()) {
    return;
  }
  // A copy is walked because RemoveFromTeam changes the current team during the loop.
  const std::vector<CLayerPart*> team = m_game.GetOrvaneSaveData().GetCurrentTeam();
  for (auto member = team.rbegin(); member != team.rend(); ++member) {
    if (*member == nullptr) {
      continue;
    }
    // The member leaves the team first, so when it dies it is no longer in the player list and no
    // longer carries the team flags.
    RemoveFromTeam(*member);
    if (kill) {
      (*member)->Die();
    }
  }
  // EnterPendingTeam sorts and then empties m_pendingTeam. The copy keeps the indices for the
  // message below, in the order the caller gave.
  const std::vector<int> placed = m_pendingTeam;
  m_game.PreloadPlayers(m_game.GetPlayerLayer(0), 0, spawnName, nullptr);
  SendToEveryPlayer(m_game,
                    [&placed](CNetPacket& packet) { CPreloadTeamMessage::GetInstance().Write(packet, placed); });
  const std::vector<CLayerPart*> newTeam = m_game.GetOrvaneSaveData().GetCurrentTeam();
  if (!newTeam.empty() && newTeam.front() != nullptr) {
    // Without Shift or Ctrl, player 0's old selection is emptied first, so it does not keep
    // members of the replaced team.
    m_game.GetRoles().GetPlayers().SelectTeamMember(newTeam.front(), true, false, false, false, 0);
  }
}

// --- Filing parts ---

void COrvaneSquad::OnPartAddedToLayer(CLayerPart* part, CLayer* layer)
{
  // The cast also turns away a null part. Markers go to every character, monitors only to squad
  // members.
  if (layer == nullptr || dynamic_cast<CEntityCharacter*>(part) == nullptr) {
    return;
  }
  m_game.GetOrvaneSaveData().GetMarkers().AddMarkersToLayer(part, layer);
  if (dynamic_cast<CEntityOrvaneTeamMember*>(part) != nullptr) {
    layer->GetRecord().GetMonitors().Add(part, kFiledMemberMonitorHalfSize, kFiledMemberMonitorHalfSize);
  }
}

void COrvaneSquad::OnPartRemovedFromLayer(CLayerPart* part, CLayer* layer)
{
  if (layer == nullptr || dynamic_cast<CEntityCharacter*>(part) == nullptr) {
    return;
  }
  if (dynamic_cast<CEntityOrvaneTeamMember*>(part) != nullptr) {
    layer->GetRecord().GetMonitors().Remove(part);
  }
  m_game.GetOrvaneSaveData().GetMarkers().RemoveMarkersFromLayer(part, layer);
}

// --- The team messages received ---

void COrvaneSquad::PreloadMemberData(int rosterIndex)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const std::vector<int> members = state.GetTeam().GetCurrentTeamMembers();
  // An index already listed ends the call before the client record is considered, so a repeated
  // message changes nothing.
  if (std::find(members.begin(), members.end(), rosterIndex) != members.end()) {
    return;
  }
  state.GetTeam().AddCurrentTeamMember(rosterIndex);
  PreloadClientMemberData(rosterIndex);
}

void COrvaneSquad::ForgetPreloadedMember(int rosterIndex)
{
  // Only the index leaves the list; the client record made by PreloadClientMemberData is not
  // touched here.
  m_game.GetOrvaneSaveData().GetTeam().RemoveCurrentTeamMember(rosterIndex);
}

void COrvaneSquad::PreloadClientMemberData(int rosterIndex)
{
  // The host hears of its members twice (added, then their data): one
  // record a member.
  if (GetClientTeamInfo(rosterIndex) == nullptr) {
    m_game.GetOrvaneSaveData().GetTeam().CreateClientTeamInfo(rosterIndex);
  }
}
