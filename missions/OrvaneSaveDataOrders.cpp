// The live game state's squad operations: the team, the markers under
// selected members and at ordered points, the stored selection groups, move
// orders, the orders a process gives, and the per-step update that moves
// the markers with their parts.

#include "missions/OrvaneSaveData.h"

#include "ai/combat/ShootWeaponAI.h"
#include "ai/control/PlayerAI.h"
#include "core/GameApplication.h"
#include "entities/EntityAnimatedClient.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "entities/TeamMemberState.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/Process.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/ProcessDoneMessage.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvanePlayerReports.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <memory>

namespace
{
// A refused move's marker shows this long (seconds); an accepted one stays.
constexpr float kRefusedMoveTimeout = 0.5f;
// UpdateMoveMarkers counts down timeouts above zero, so a negative one leaves the marker standing.
constexpr float kNoTimeout = -1.0f;
// Event kind of the objectives for a member joining the team.
constexpr int kObjectiveEventJoined = 1;
constexpr int kMoveModeRun = 3;

CPlayerAI* PlayerAIOf(CLayerPart* part)
{
  return part != nullptr ? dynamic_cast<CPlayerAI*>(part->FindAI(CPlayerAI::GetStaticClassInfo(), false)) : nullptr;
}

void ClearGroupName(CLayerPart* part)
{
  if (auto* member = dynamic_cast<CTeamMemberState*>(part)) {
    member->SetGroupName(nullptr);
  }
}

const CInventoryItemDefinition* CurrentDefinitionOf(CLayerPart* part)
{
  // A missing part, inventory, item or definition each ends in null, which WantsWeaponMarker must
  // not take for a match.
  const CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  const CInventoryItem* item = inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
  return item != nullptr ? item->GetDefinition() : nullptr;
}

// An index past the end falls back to entry 0, while a negative index, an empty table or an entry
// still loading gives null. With 10 entries, 12 reads entry 0 and -1 reads nothing. Setting a
// highlight to an entry that is still loading therefore clears it.
const CInventoryItemDefinition* LoadedDefinitionAt(int definition)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (definition < 0 || table.GetEntryCount() == 0) {
    return nullptr;
  }
  if (definition >= table.GetEntryCount()) {
    definition = 0;
  }
  if (table.IsItemLoading(definition)) {
    return nullptr;
  }
  return dynamic_cast<const CInventoryItemDefinition*>(table.GetEntry(definition));
}

// The markers run only where the world is decided.
bool IsHostMachine()
{
  // A state without a game layer moves its own markers, as a host would.
  CLayerGame* game = GetLayerGame();
  return game == nullptr || game->IsHost();
}

int FindModelOrFatal(const char* name)
{
  return GetModelTable().FindOrFatal(name);
}
} // namespace

// --- Markers ---

void COrvaneSaveData::LoadInterfaceSequences()
{
  // The indices are looked up by name once and kept for the markers made later. AcquireMarker
  // turns away an index of 0 or less, so this has to run before markers are wanted.
  m_groundPositionModel = FindModelOrFatal("Interface/Ground Position");
  m_selectionModel = FindModelOrFatal("Interface/Selection");
  m_selectionWeaponModel = FindModelOrFatal("Interface/Selection Weapon");
  m_badPositionModel = FindModelOrFatal("Interface/Bad Position Marker");
  // The other player's selections are drawn from this model; loading it now
  // keeps the first one from stalling play. A missing model of the five ends
  // the program.
  GetModelTable().GetEntry(FindModelOrFatal("Interface/Remote Player Selection"));
}

// The caller keeps the returned handle and gives it back through ReleaseMarker. A model index of 0
// or less makes no marker and returns kNoEntry.
int COrvaneSaveData::AcquireMarker(int model, const SFloatPair& point, CLayerPart* part, const char* sequence,
                                   bool share, int player)
{
  if (model <= 0) {
    return CTemporaryEntityManager::kNoEntry;
  }
  const int handle = m_temporaryEntityManager.Acquire(model, CEntityAnimatedClient::GetStaticClassInfo(), point, part,
                                                      sequence, share);
  if (auto* marker = dynamic_cast<CEntityAnimatedClient*>(m_temporaryEntityManager.GetEntity(handle))) {
    marker->SetOwnerPlayer(player);
  }
  m_temporaryEntityManager.SetPosition(handle, point);
  return handle;
}

// Null for an unknown player, -1 included, for a null part and for a part the player has not
// selected. The pointer leads into the player's select list, so use it before that list changes.
const CSelectInfo* COrvaneSaveData::FindSelectInfo(const CLayerPart* part, int player) const
{
  if (!IsPlayer(player) || part == nullptr) {
    return nullptr;
  }
  const CCurrentSelectList& selected = GetNetPlayer(player)->GetSelectedList();
  const int index = selected.Find(part);
  return index >= 0 ? &selected.GetEntry(static_cast<std::uint32_t>(index)) : nullptr;
}

int COrvaneSaveData::GetSelectionMarker(const CLayerPart* part, int player) const
{
  const CSelectInfo* entry = FindSelectInfo(part, player);
  return entry != nullptr ? entry->GetHandle() : CTemporaryEntityManager::kNoEntry;
}

int COrvaneSaveData::GetSelectionWeaponMarker(const CLayerPart* part, int player) const
{
  const CSelectInfo* entry = FindSelectInfo(part, player);
  return entry != nullptr ? entry->GetInventoryHandle() : CTemporaryEntityManager::kNoEntry;
}

int COrvaneSaveData::GetMoveMarker(const CLayerPart* member) const
{
  const int index = m_moveList.Find(member);
  return index >= 0 ? m_moveList.GetEntry(static_cast<std::uint32_t>(index)).GetHandle()
                    : CTemporaryEntityManager::kNoEntry;
}

// The result may contain kNoEntry for markers that are not up. A selected part gives three
// handles: selection, weapon and move. An unselected one has the group -1, finds no select entry
// and gives the move handle alone.
std::vector<int> COrvaneSaveData::MarkersOf(const CLayerPart* part) const
{
  std::vector<int> markers;
  const int player = FindSelectionGroup(part);
  if (const CSelectInfo* entry = FindSelectInfo(part, player)) {
    markers.push_back(entry->GetHandle());
    markers.push_back(entry->GetInventoryHandle());
  }
  markers.push_back(GetMoveMarker(part));
  return markers;
}

void COrvaneSaveData::RemoveMarkersFromLayer(CLayerPart* part, CLayer* /*layer*/)
{
  // The entities leave the layer but the records keep their handles, so AddMarkersToLayer can put
  // the same markers into the part's next layer.
  for (int marker : MarkersOf(part)) {
    m_temporaryEntityManager.RemoveFromLayer(marker);
  }
}

void COrvaneSaveData::AddMarkersToLayer(CLayerPart* part, CLayer* layer)
{
  for (int marker : MarkersOf(part)) {
    m_temporaryEntityManager.AddToLayer(marker, layer);
  }
}

// Slot 0 marks parts that carry the item anywhere in their inventory. Slot 1, set by
// SetHighlightItemClass, is compared with the item in hand, and counts while slot 0 is empty.
void COrvaneSaveData::SetHighlightItem(int definition)
{
  m_highlightDefinitions[0] = LoadedDefinitionAt(definition);
}

void COrvaneSaveData::SetHighlightItemClass(int definition)
{
  m_highlightDefinitions[1] = LoadedDefinitionAt(definition);
}

// --- Team ---

void COrvaneSaveData::AddToCurrentTeam(CLayerPart* member)
{
  if (member == nullptr) {
    return;
  }
  // A member already on the team is left alone, which keeps the listening to one per team entry
  // and the joining event from being sent twice.
  std::vector<CLayerPart*> team = GetCurrentTeam();
  if (std::find(team.begin(), team.end(), member) != team.end()) {
    return;
  }
  auto& descriptor = *static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Current Team"));
  member->AddListener(this);
  static_cast<CObjectRefBase*>(descriptor.AppendElement(PropertyTarget(this)))->Set(member);
  // The event goes out last, so objectives that look at the team find the new member in it.
  if (m_currentObjectives) {
    m_currentObjectives->OnEvent(member->GetLayer(), kObjectiveEventJoined, member);
  }
}

void COrvaneSaveData::RemoveFromCurrentTeam(CLayerPart* member)
{
  std::vector<CLayerPart*> team = GetCurrentTeam();
  const auto found = std::find(team.begin(), team.end(), member);
  if (member == nullptr || found == team.end()) {
    return;
  }
  // The member may be selected by any player, so the holder is looked up, and the member is
  // deselected while it still has its place in the team.
  const int player = FindSelectionGroup(member);
  if (player != -1) {
    SelectMember(member, false, false, player);
  }
  SendSelection(nullptr, false, -1);
  member->RemoveListener(this);
  auto& descriptor = *static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Current Team"));
  // The position in the vector serves as the index into the saved array, so GetCurrentTeam must
  // return one element for each saved entry, in the same order.
  descriptor.Resize(PropertyTarget(this), m_currentTeam.GetCount() - 1, static_cast<int>(found - team.begin()));
  const int move = m_moveList.Find(member);
  if (move != -1) {
    // The second removal pairs with the AddListener in MoveSelectedTo, as the one above pairs with
    // AddToCurrentTeam. The marker is released before the entry, which holds its handle, is
    // removed.
    member->RemoveListener(this);
    ReleaseMarker(m_moveList.GetEntry(static_cast<std::uint32_t>(move)).GetHandle());
    m_moveList.RemoveAt(static_cast<std::uint32_t>(move));
  }
}

void COrvaneSaveData::SendTeamHealth()
{
  if (m_reports == nullptr) {
    return;
  }
  for (CLayerPart* part : GetCurrentTeam()) {
    const auto* member = dynamic_cast<const CTeamMemberState*>(part);
    const auto* body = dynamic_cast<const CEntityDestructable*>(part);
    // Only squad members have an index the team bar knows.
    if (member != nullptr && body != nullptr) {
      m_reports->SendMemberDamage(member->GetTeamMemberIndex(), body->GetHealthFraction(), false, -1);
    }
  }
}

// --- Selection ---

CLayerPart* COrvaneSaveData::FindSelectingPlayerMember(int player) const
{
  // Team order decides: of several selected members the one earliest in the team is returned,
  // whichever was selected first.
  for (std::uint32_t i = 0; i < GetCurrentTeamSize(); ++i) {
    CLayerPart* member = GetCurrentTeamPart(static_cast<int>(i));
    if (member != nullptr && IsSelected(member, player)) {
      return member;
    }
  }
  return nullptr;
}

void COrvaneSaveData::SelectMembers(const std::vector<CLayerPart*>& parts, bool select, bool passThrough, int player)
{
  for (CLayerPart* part : parts) {
    // A part another player has selected is passed over. Free parts and the player's own go
    // through, and the selection is sent once after the loop instead of once for each part.
    const int holder = FindSelectionGroup(part);
    if (holder != -1 && holder != player) {
      continue;
    }
    SelectMember(part, select, passThrough, player);
  }
  SendSelection(nullptr, passThrough, player);
}

int COrvaneSaveData::StoreSelectionGroup(int group, int player)
{
  // A bad group or player gives 0. Otherwise the result is the size of the team, not the number of
  // members stored.
  if (group < 0 || (player != -1 && !IsPlayer(player))) {
    return 0;
  }
  // The groups are the player's own; for -1 the first player's keep them.
  COrvaneNetSaveData* record = GetNetPlayer(player == -1 ? 0 : player);
  if (record == nullptr) {
    return 0;
  }
  // Groups up to the one asked for are made as needed: storing group 3 with one group present
  // appends groups 1, 2 and 3, the first two of them empty.
  while (record->GetSelectionGroupCount() <= static_cast<std::uint32_t>(group)) {
    auto* made = new CGroupSelectionList;
    made->ResetProperties();
    record->AppendSelectionGroup(made);
  }
  CGroupSelectionList* stored = record->GetSelectionGroup(static_cast<std::uint32_t>(group));
  stored->Clear();
  // What is stored is a member's position in the team, not the member itself, so a later recall
  // selects whoever holds that position then.
  const std::vector<CLayerPart*> team = GetCurrentTeam();
  for (std::size_t i = 0; i < team.size(); ++i) {
    if (team[i] != nullptr && IsSelected(team[i], player)) {
      stored->Append(static_cast<std::uint32_t>(i));
    }
  }
  return static_cast<int>(team.size());
}

void COrvaneSaveData::RecallSelectionGroup(int group, int player)
{
  COrvaneNetSaveData* record = GetNetPlayer(player);
  if (record == nullptr || group < 0 || static_cast<std::uint32_t>(group) >= record->GetSelectionGroupCount()) {
    return;
  }
  // Cleared after the checks, so asking for a group that does not exist leaves the present
  // selection as it was.
  ClearSelection(player);
  const CGroupSelectionList* stored = record->GetSelectionGroup(static_cast<std::uint32_t>(group));
  const std::vector<CLayerPart*> team = GetCurrentTeam();
  for (std::uint32_t i = 0; stored != nullptr && i < stored->GetCount(); ++i) {
    const std::uint32_t position = stored->GetMember(i);
    // The team may have shrunk since the group was stored; a position past its end, or one without
    // a member, is skipped.
    CLayerPart* member = position < team.size() ? team[position] : nullptr;
    if (member == nullptr) {
      continue;
    }
    // Members on another layer than the player's are left out. Without a game context there is
    // nothing to compare with, and the member is selected.
    CGameContext* game = FindGameContext(member->GetLayer(), member);
    if (game != nullptr && game->GetPlayerLayer(player) != member->GetLayer()) {
      continue;
    }
    SelectMember(member, true, false, player);
  }
  SendSelection(nullptr, false, player);
}

// --- Movement modes ---

const char* COrvaneSaveData::GetMovementModeName(const CLayerPart* part)
{
  // The step hands this name to SetSequence for the selection and move markers, so it must be a
  // sequence of their models. A null part, or one of neither class, gives "Idle";
  // UpdateMoveMarkers relies on that when a mover no longer resolves.
  if (const auto* member = dynamic_cast<const CTeamMemberState*>(part)) {
    switch (member->GetMoveState()) {
    case 0:
      return "Crouch";
    case 1:
      return "Walk";
    case 2:
    case 3:
      return "";
    default:
      return "Idle";
    }
  }
  if (const auto* walker = dynamic_cast<const CEntityWalking*>(part)) {
    switch (walker->GetMovementSpeed()) {
    case CEntityWalking::MovementWalk:
      return "Walk";
    case CEntityWalking::MovementRun:
      return "";
    case CEntityWalking::MovementCrouch:
      return "Crouch";
    }
  }
  return "Idle";
}

// A CTeamMemberState takes the number as it is. Other walkers have it mapped to a speed, with 2
// and 3 both meaning run, and an unknown number leaves their speed unchanged.
void COrvaneSaveData::SetMemberMovementMode(int mode, CLayerPart* part)
{
  if (auto* member = dynamic_cast<CTeamMemberState*>(part)) {
    member->SetMoveState(mode);
    return;
  }
  auto* walker = dynamic_cast<CEntityWalking*>(part);
  if (walker == nullptr) {
    return;
  }
  switch (mode) {
  case 0:
    walker->SetMovementSpeed(CEntityWalking::MovementCrouch);
    break;
  case 1:
    walker->SetMovementSpeed(CEntityWalking::MovementWalk);
    break;
  case 2:
  case 3:
    walker->SetMovementSpeed(CEntityWalking::MovementRun);
    break;
  default:
    break;
  }
}

void COrvaneSaveData::SetSelectedMovementMode(int mode, int player)
{
  for (int i = 0; i < GetSelectedCount(player); ++i) {
    SetMemberMovementMode(mode, GetSelected(i, player));
  }
  RefreshMoveStateDisplay(player);
}

// --- Orders ---

void COrvaneSaveData::RemoveMoveMarker(CLayerPart* member)
{
  if (member == nullptr) {
    return;
  }
  // The handle is given up but the entry and its listening stay, so the next MoveSelectedTo can
  // reuse the entry without listening a second time.
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    if (entry.GetWhoIsMoving() == member) {
      ReleaseMarker(entry.GetHandle());
      entry.SetHandle(CTemporaryEntityManager::kNoEntry);
    }
  }
  ClearGroupName(member);
  // Sent whether or not a marker was up, so the member learns in either case that its process is
  // over.
  CProcessDoneMessage done;
  member->HandleMessage(done);
}

// Takes over the order: an accepted one passes to the player AI, a refused one is deleted here.
// The caller must not use the pointer after false.
bool COrvaneSaveData::QueueOrder(CLayerPart* member, CAIBase* order, bool insert)
{
  CPlayerAI* player = PlayerAIOf(member);
  if (player == nullptr || !player->QueueOrder(order, insert)) {
    delete order;
    return false;
  }
  return true;
}

// False means a null member, or a member with a player AI given a process without activities. True
// also covers a member that would not be interrupted, so it does not prove that an order was
// queued.
bool COrvaneSaveData::IssueOrder(CLayerPart* member, const CProcess* process, CLayerPart* target, int player, bool run,
                                 bool append)
{
  if (member == nullptr) {
    return false;
  }
  CPlayerAI* playerAI = PlayerAIOf(member);
  const std::uint32_t activities = process != nullptr ? process->GetActivityCount() : 0;
  if (playerAI != nullptr) {
    // A busy member is asked before its orders are touched. If it refuses, queue, group name and
    // movement mode stay as they are and no sound is played.
    if (playerAI->GetOrderCount() > 0) {
      CCanInterruptMessage question;
      member->HandleMessage(question);
      if (!question.GetAnswer()) {
        return true;
      }
      auto* queuedShot = dynamic_cast<CShootWeaponAI*>(playerAI->GetOrder(0));
      // This copy shows the type of the first activity and is then thrown away; the loop below
      // clones its own.
      std::unique_ptr<CLayerPartAI> first(activities > 0 ? process->CloneActivity(0) : nullptr);
      if (queuedShot != nullptr && dynamic_cast<CShootWeaponAI*>(first.get()) != nullptr) {
        if (run) {
          SetSelectedMovementMode(kMoveModeRun, player);
        }
        // The shooting order already queued takes the member's new aim.
        queuedShot->Begin(member);
        return true;
      }
    }
    // Clearing comes before the test for activities, so a process without them still stops what
    // the member was doing, unless append is set.
    if (!append) {
      playerAI->ClearOrders(member);
    }
    ClearGroupName(member);
    if (activities == 0) {
      return false;
    }
    // Running is set for the player's whole selection, not for this member alone.
    if (run) {
      SetSelectedMovementMode(kMoveModeRun, player);
    }
    for (std::uint32_t i = 0; i < activities; ++i) {
      CLayerPartAI* order = process->CloneActivity(static_cast<int>(i));
      if (order == nullptr) {
        continue;
      }
      // The trigger is set before queueing, because a refused order is deleted inside QueueOrder.
      order->SetTrigger(target);
      QueueOrder(member, order, append);
    }
  }
  // Members without a player AI come straight here: they queue nothing but still play the sound. A
  // sound of 0 or less is none.
  if (process != nullptr && process->GetDefaultUseSound() > 0) {
    member->PlaySound(process->GetDefaultUseSound());
  }
  return true;
}

void COrvaneSaveData::MoveSelectedTo(CLayerPart* member, const SFloatPair& point)
{
  CPlayerAI* playerAI = PlayerAIOf(member);
  if (playerAI == nullptr || !playerAI->AcceptsOrders()) {
    return;
  }
  // The old orders go before the new walk is tried, so a member sent to an unreachable point stops
  // instead of finishing its earlier order.
  playerAI->ClearOrders(member);
  auto* entity = dynamic_cast<CEntityAnimated*>(member);
  CPlayerMoveToPos* walk = entity != nullptr ? CreatePlayerMoveToPos(entity, point, 1.0f, true, false) : nullptr;
  int index = m_moveList.Find(member);
  // Listening starts with a new entry and not with a reused one, so each entry stands for one
  // AddListener, undone when the entry is removed.
  if (index == -1) {
    index = static_cast<int>(m_moveList.Append(member));
    member->AddListener(this);
  }
  ReleaseMarker(m_moveList.GetEntry(static_cast<std::uint32_t>(index)).GetHandle());
  // The values begin as those of a refusal; an accepted walk replaces the model, the sequence and
  // the timeout together.
  int model = m_badPositionModel;
  const char* sequence = "Idle";
  float timeout = kRefusedMoveTimeout;
  if (walk != nullptr && playerAI->QueueOrderNode(walk, false)) {
    ClearGroupName(member);
    model = m_groundPositionModel;
    sequence = dynamic_cast<CEntityWalking*>(member) != nullptr ? GetMovementModeName(member) : "Idle";
    timeout = kNoTimeout;
  } else {
    // The AI takes the walk when it accepts it, so a refused one is still owned here. If no walk
    // could be made, deleting null does nothing.
    delete walk;
  }
  // The order's own clearing may have moved the entries: find it again.
  CMoveInfo& entry = m_moveList.GetEntry(static_cast<std::uint32_t>(m_moveList.Find(member)));
  entry.SetTimeout(timeout);
  // Not shared: members sent to one point each show their own walk there.
  entry.SetHandle(AcquireMarker(model, point, member, sequence, false, FindSelectionGroup(member)));
}

void COrvaneSaveData::MoveSelectionTo(int player)
{
  // The aim of the first selected part stands for the whole group. With nothing selected, or no
  // aim, nobody moves.
  CLayerPart* first = GetSelected(0, player);
  const SFloatPair* aim = first != nullptr ? first->GetTargetingPoint() : nullptr;
  if (aim == nullptr) {
    return;
  }
  // Point and selection are both copied first, so orders that change the first part's aim or the
  // select list cannot disturb the loop.
  const SFloatPair point = *aim;
  std::vector<CLayerPart*> selected;
  for (int i = 0; i < GetSelectedCount(player); ++i) {
    selected.push_back(GetSelected(i, player));
  }
  for (CLayerPart* part : selected) {
    MoveSelectedTo(part, point);
  }
}

void COrvaneSaveData::ClearSelectedOrders(int player)
{
  for (int i = 0; i < GetSelectedCount(player); ++i) {
    CLayerPart* part = GetSelected(i, player);
    CPlayerAI* playerAI = PlayerAIOf(part);
    // Parts whose AI does not accept orders at the moment keep the ones they have.
    if (playerAI != nullptr && playerAI->AcceptsOrders()) {
      playerAI->ClearOrders(part);
    }
  }
}

// --- The step ---

void COrvaneSaveData::Update(float step, bool controlsLocked)
{
  const CGameApplication* application = GetApplication();
  if (application == nullptr || !application->IsPaused()) {
    m_mission.AdvanceClock(step);
    m_noiseManager.Update(step);
  }
  if (!controlsLocked) {
    m_texts.Advance(step);
  }
  if (!IsHostMachine()) {
    return;
  }
  m_temporaryEntityManager.Animate(step);
  UpdateSelectionMarkers();
  UpdateMoveMarkers(step);
}

bool COrvaneSaveData::WantsWeaponMarker(CLayerPart* part) const
{
  // A set slot 0 decides alone: a part without that item gets no marker, even if the item in its
  // hand matches slot 1.
  if (const CInventoryItemDefinition* item = m_highlightDefinitions[0]) {
    const CInventory* inventory = part->GetInventory();
    return inventory != nullptr && inventory->IndexOfDefinitionObject(item) >= 0;
  }
  // The null test matters because a part with empty hands also yields null and would otherwise
  // match an empty slot.
  return m_highlightDefinitions[1] != nullptr && CurrentDefinitionOf(part) == m_highlightDefinitions[1];
}

void COrvaneSaveData::UpdateSelectionMarkers()
{
  for (int player = 0; player < GetNetPlayerCount(); ++player) {
    CCurrentSelectList& selected = GetNetPlayer(player)->GetSelectedList();
    for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
      CSelectInfo& entry = selected.GetEntry(i);
      auto* part = dynamic_cast<CLayerPart*>(entry.GetWhoIsSelectedObject());
      if (part == nullptr) {
        continue;
      }
      SFloatPair centre;
      part->GetCenter(centre);
      // The marker is made at the first step that finds none, so code that selects a part can
      // leave the handle at kNoEntry and needs no marker of its own.
      if (entry.GetHandle() == CTemporaryEntityManager::kNoEntry) {
        entry.SetHandle(AcquireMarker(m_selectionModel, centre, part, nullptr, false, player));
      }
      m_temporaryEntityManager.SetSequence(entry.GetHandle(), GetMovementModeName(part));
      m_temporaryEntityManager.SetPosition(entry.GetHandle(), centre);
      // Weapon markers tell members of a group apart, so they need at least two selected parts.
      // When a selection shrinks from two to one, the next step takes the remaining marker away.
      if (selected.GetCount() >= 2 && WantsWeaponMarker(part)) {
        if (entry.GetInventoryHandle() == CTemporaryEntityManager::kNoEntry) {
          entry.SetInventoryHandle(AcquireMarker(m_selectionWeaponModel, centre, part, nullptr, false, player));
        }
        m_temporaryEntityManager.SetPosition(entry.GetInventoryHandle(), centre);
      } else {
        // Reached on every step for parts without a weapon marker, so ReleaseMarker has to accept
        // kNoEntry.
        ReleaseMarker(entry.GetInventoryHandle());
        entry.SetInventoryHandle(CTemporaryEntityManager::kNoEntry);
      }
    }
  }
}

void COrvaneSaveData::UpdateMoveMarkers(float step)
{
  // Runs backwards because RemoveAt shifts later entries, which have been visited by then. With
  // two entries i is 1, then 0; an empty list is not entered.
  for (std::uint32_t i = m_moveList.GetCount(); i-- > 0;) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    const auto* member = dynamic_cast<const CLayerPart*>(entry.GetWhoIsMoving());
    if (entry.GetHandle() != CTemporaryEntityManager::kNoEntry) {
      m_temporaryEntityManager.SetSequence(entry.GetHandle(), GetMovementModeName(member));
    }
    if (entry.GetTimeout() > 0.0f) {
      // A refused move starts at 0.5 seconds: with steps of 0.2 it goes to 0.3, 0.1 and -0.1, and
      // the third step removes the marker and its entry.
      entry.SetTimeout(entry.GetTimeout() - step);
      if (entry.GetTimeout() < 0.0f) {
        ReleaseMarker(entry.GetHandle());
        // Undoes the AddListener made with the entry in MoveSelectedTo. The mover may no longer
        // resolve, in which case there is nobody to stop listening to.
        if (CPersistentObject* moving = entry.GetWhoIsMoving()) {
          if (auto* host = dynamic_cast<CListenerHost*>(moving)) {
            host->RemoveListener(this);
          }
        }
        m_moveList.RemoveAt(i);
      }
    }
  }
}
