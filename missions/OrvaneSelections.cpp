// The players' selections in the live state: selecting and deselecting,
// the stored groups, the markers under the selected parts and what each
// player's team bar is sent.

#include "missions/OrvaneSelections.h"

#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/TemporaryEntityManager.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/SelectMessage.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"

#include <algorithm>

// Maintains one list of selected parts per player, each entry holding the part and the handles of
// its selection and weapon markers. SelectMember changes a single part: it tells the part, updates
// the list and the marker, and adds or removes the live state as listener. It does not report the
// new selection of the player it was called for, so callers follow it with SendSelection, once per
// batch. SendSelection turns the list into team bar flags, and UpdateMarkers later keeps the
// markers on their parts.
bool COrvaneSelections::IsSelected(const CLayerPart* part, int player) const
{
  // Here -1 asks whether the part is in any player's selection.
  if (player == -1) {
    return FindSelectionGroup(part) != -1;
  }
  return m_state.IsPlayer(player) && part != nullptr &&
         m_state.GetNetPlayer(player)->GetSelectedList().Find(part) != -1;
}

// An unknown player counts as having nothing selected, which lets loops over the count and the
// range check in GetSelected do without a player check of their own.
int COrvaneSelections::GetSelectedCount(int player) const
{
  return m_state.IsPlayer(player) ? static_cast<int>(m_state.GetNetPlayer(player)->GetSelectedList().GetCount()) : 0;
}

CLayerPart* COrvaneSelections::GetSelected(int index, int player) const
{
  if (index < 0 || index >= GetSelectedCount(player)) {
    return nullptr;
  }
  return dynamic_cast<CLayerPart*>(m_state.GetNetPlayer(player)
                                       ->GetSelectedList()
                                       .GetEntry(static_cast<std::uint32_t>(index))
                                       .GetWhoIsSelectedObject());
}

// Gives the index of the first player whose list holds the member, or -1 when nobody holds it or
// it is null.
int COrvaneSelections::FindSelectionGroup(const CPersistentObject* member) const
{
  if (member == nullptr) {
    return -1;
  }
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    if (m_state.GetNetPlayer(player)->GetSelectedList().Find(member) != -1) {
      return player;
    }
  }
  return -1;
}

// Searches in team order, not in the order of selection; for player -1 a member selected by anyone
// will do.
CLayerPart* COrvaneSelections::FindSelectingPlayerMember(int player) const
{
  for (std::uint32_t i = 0; i < m_state.GetTeam().GetCurrentTeamSize(); ++i) {
    CLayerPart* member = m_state.GetTeam().GetCurrentTeamPart(static_cast<int>(i));
    if (member != nullptr && IsSelected(member, player)) {
      return member;
    }
  }
  return nullptr;
}

void COrvaneSelections::SelectMembers(const std::vector<CLayerPart*>& parts, bool select, bool passThrough, int player)
{
  for (CLayerPart* part : parts) {
    const int holder = FindSelectionGroup(part);
    // Parts held by another player are left alone here, whereas SelectMember called directly would
    // take them over.
    if (holder != -1 && holder != player) {
      continue;
    }
    SelectMember(part, select, passThrough, player);
  }
  // One send covers the whole batch; the null part means that no team position is marked.
  SendSelection(nullptr, passThrough, player);
}

int COrvaneSelections::StoreSelectionGroup(int group, int player)
{
  if (group < 0 || (player != -1 && !m_state.IsPlayer(player))) {
    return 0;
  }
  // The groups are the player's own; for -1 the first player's keep them.
  COrvaneNetSaveData* record = m_state.GetNetPlayer(player == -1 ? 0 : player);
  if (record == nullptr) {
    return 0;
  }
  // Fills any gap up to the wanted index: with 1 group present, storing group 3 appends groups 1,
  // 2 and 3, the first two left empty.
  while (record->GetSelectionGroupCount() <= static_cast<std::uint32_t>(group)) {
    auto* made = new CGroupSelectionList;
    made->ResetProperties();
    record->AppendSelectionGroup(made);
  }
  CGroupSelectionList* stored = record->GetSelectionGroup(static_cast<std::uint32_t>(group));
  stored->Clear();
  const std::vector<CLayerPart*> team = m_state.GetCurrentTeam();
  for (std::size_t i = 0; i < team.size(); ++i) {
    if (team[i] != nullptr && IsSelected(team[i], player)) {
      // Team positions are stored, not parts. With the members at 0 and 2 selected the group holds
      // 0 and 2, and a recall selects whoever stands at those positions then.
      stored->Append(static_cast<std::uint32_t>(i));
    }
  }
  // This is the size of the whole team, not the number of members stored.
  return static_cast<int>(team.size());
}

void COrvaneSelections::RecallSelectionGroup(int group, int player)
{
  COrvaneNetSaveData* record = m_state.GetNetPlayer(player);
  // An unknown group returns before the clearing below, so the current selection survives; a group
  // that exists but is empty does clear it.
  if (record == nullptr || group < 0 || static_cast<std::uint32_t>(group) >= record->GetSelectionGroupCount()) {
    return;
  }
  ClearSelection(player);
  const CGroupSelectionList* stored = record->GetSelectionGroup(static_cast<std::uint32_t>(group));
  const std::vector<CLayerPart*> team = m_state.GetCurrentTeam();
  for (std::uint32_t i = 0; stored != nullptr && i < stored->GetCount(); ++i) {
    const std::uint32_t position = stored->GetMember(i);
    // The team may have become smaller since the group was stored, so a position past its end is
    // skipped.
    CLayerPart* member = position < team.size() ? team[position] : nullptr;
    if (member == nullptr) {
      continue;
    }
    CGameContext* game = FindGameContext(member->GetLayer(), member);
    // A member in another layer than the player's own stays unselected. When no game context is
    // found, the layer is not compared.
    if (game != nullptr && game->GetPlayerLayer(player) != member->GetLayer()) {
      continue;
    }
    SelectMember(member, true, false, player);
  }
  SendSelection(nullptr, false, player);
}

void COrvaneSelections::SelectMember(CLayerPart* part, bool select, bool passThrough, int player)
{
  if (part == nullptr) {
    return;
  }
  // For -1 the part's holder is used. If nobody holds it, player stays -1 and the next check
  // returns, so -1 can deselect a part but never newly select one.
  if (player == -1) {
    player = FindSelectionGroup(part);
  }
  if (!m_state.IsPlayer(player)) {
    return;
  }
  auto* destructable = dynamic_cast<CEntityDestructable*>(part);
  // A part that cannot be destroyed or has no hit points left cannot be selected. The request
  // becomes a deselection, which also removes such a part if it is still in the list.
  if (destructable == nullptr || destructable->GetHitPoints() <= 0.0f) {
    select = false;
  }
  if (select) {
    // Selecting twice would otherwise add a second entry, with a marker of its own.
    if (IsSelected(part, player)) {
      return;
    }
    // A member belongs to one player's selection at a time.
    const int other = FindSelectionGroup(part);
    if (other != -1) {
      // The nested call passes select as false, so it takes the deselection path and goes no
      // deeper. The other player's flags are sent at once, because the caller reports only for its
      // own player.
      SelectMember(part, false, false, other);
      SendSelection(part, false, other);
    }
    CSelectMessage message(true, passThrough);
    part->HandleMessage(message);
    // The message may have changed the selections: append to the list as it is now.
    CCurrentSelectList& selected = m_state.GetNetPlayer(player)->GetSelectedList();
    CSelectInfo& entry = selected.GetEntry(selected.Append(part));
    SFloatPair centre;
    part->GetCenter(centre);
    entry.SetHandle(
        m_state.GetMarkers().Acquire(m_state.GetMarkers().GetSelectionModel(), centre, part, nullptr, false, player));
    // A selected part outside the team (a character taken over) must still
    // leave the selection when it dies or goes.
    part->AddListener(&m_state);
    return;
  }
  CSelectMessage message(false, passThrough);
  // The part is told even if it is not in the list. The entry is looked up only afterwards, so the
  // index still fits if handling the message changed the list.
  part->HandleMessage(message);
  COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
  const int held = record.GetSelectedList().Find(part);
  if (held != -1) {
    DropSelectionEntry(record, static_cast<std::uint32_t>(held));
    part->RemoveListener(&m_state);
  }
}

// With player -1, SelectMember works on the holder's list, but the send still goes to every
// player.
void COrvaneSelections::SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player)
{
  SelectMember(part, select, passThrough, player);
  SendSelection(part, passThrough, player);
}

void COrvaneSelections::SendSelectionTo(int player, CLayerPart* part, bool mark)
{
  // The record is used unchecked, so the player must be valid; SendSelection sees to that.
  COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
  std::uint8_t selected = 0;
  std::uint8_t marked = 0;
  // Each flag set is 8 bits wide, one per team position, so members from position 8 on are not
  // reported.
  const std::uint32_t positions = std::min<std::uint32_t>(m_state.GetTeam().GetCurrentTeamSize(), 8);
  for (std::uint32_t i = 0; i < positions; ++i) {
    CLayerPart* member = m_state.GetTeam().GetCurrentTeamPart(static_cast<int>(i));
    if (member == nullptr || record.GetSelectedList().Find(member) == -1) {
      continue;
    }
    // With the members at positions 0 and 2 selected, selected becomes 1 | 4 = 5. If part is the
    // one at 2 and mark is set, marked becomes 4. A part that is not selected is never marked.
    selected = static_cast<std::uint8_t>(selected | (1u << i));
    if (mark && member == part) {
      marked = static_cast<std::uint8_t>(1u << i);
    }
  }
  // The flags are recorded and the send counted even when there are no reports to pass them to.
  STeamBarFlags& sent = record.GetSentTeamBarFlags();
  sent.selected = selected;
  sent.marked = marked;
  ++sent.sends;
  if (m_state.GetPlayerReports() != nullptr) {
    m_state.GetPlayerReports()->SendTeamBarFlags(selected, marked, player);
  }
  m_state.GetOrders().RefreshMoveStateDisplay(player);
}

void COrvaneSelections::SendSelection(CLayerPart* part, bool mark, int player)
{
  if (player == -1) {
    for (int each = 0; each < m_state.GetNetPlayerCount(); ++each) {
      SendSelectionTo(each, part, mark);
    }
  } else if (m_state.IsPlayer(player)) {
    SendSelectionTo(player, part, mark);
  }
}

// Sends nothing to the team bar, so the caller must follow it with SendSelection, as
// RecallSelectionGroup does.
void COrvaneSelections::ClearSelection(int player)
{
  if (!m_state.IsPlayer(player)) {
    return;
  }
  // Taken out first: a part told of its deselection may select again.
  CCurrentSelectList& selected = m_state.GetNetPlayer(player)->GetSelectedList();
  std::vector<CLayerPart*> parts;
  for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
    m_state.GetMarkers().Release(selected.GetEntry(i).GetHandle());
    m_state.GetMarkers().Release(selected.GetEntry(i).GetInventoryHandle());
    parts.push_back(dynamic_cast<CLayerPart*>(selected.GetEntry(i).GetWhoIsSelectedObject()));
  }
  selected.RemoveAll();
  for (CLayerPart* part : parts) {
    if (part == nullptr) {
      continue;
    }
    part->RemoveListener(&m_state);
    CSelectMessage message(false, false);
    part->HandleMessage(message);
  }
}

COrvaneSelections::STeamBarFlags COrvaneSelections::GetSentTeamBarFlags(int player) const
{
  return m_state.IsPlayer(player) ? m_state.GetNetPlayer(player)->GetSentTeamBarFlags() : STeamBarFlags{};
}

// The result points at the entry inside the player's list, not at a copy, so do not hold on to it
// across a change of the selection.
const CSelectInfo* COrvaneSelections::FindSelectInfo(const CLayerPart* part, int player) const
{
  if (!m_state.IsPlayer(player) || part == nullptr) {
    return nullptr;
  }
  const CCurrentSelectList& selected = m_state.GetNetPlayer(player)->GetSelectedList();
  const int index = selected.Find(part);
  return index >= 0 ? &selected.GetEntry(static_cast<std::uint32_t>(index)) : nullptr;
}

int COrvaneSelections::GetSelectionMarker(const CLayerPart* part, int player) const
{
  const CSelectInfo* entry = FindSelectInfo(part, player);
  return entry != nullptr ? entry->GetHandle() : CTemporaryEntityManager::kNoEntry;
}

int COrvaneSelections::GetSelectionWeaponMarker(const CLayerPart* part, int player) const
{
  const CSelectInfo* entry = FindSelectInfo(part, player);
  return entry != nullptr ? entry->GetInventoryHandle() : CTemporaryEntityManager::kNoEntry;
}

void COrvaneSelections::UpdateMarkers()
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    CCurrentSelectList& selected = m_state.GetNetPlayer(player)->GetSelectedList();
    for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
      CSelectInfo& entry = selected.GetEntry(i);
      auto* part = dynamic_cast<CLayerPart*>(entry.GetWhoIsSelectedObject());
      if (part == nullptr) {
        continue;
      }
      SFloatPair centre;
      part->GetCenter(centre);
      // An entry can be without a selection marker, in which case it gets one here.
      if (entry.GetHandle() == CTemporaryEntityManager::kNoEntry) {
        entry.SetHandle(m_state.GetMarkers().Acquire(m_state.GetMarkers().GetSelectionModel(), centre, part, nullptr,
                                                     false, player));
      }
      m_state.GetMarkers().GetTemporaryEntityManager().SetSequence(entry.GetHandle(),
                                                                   COrvaneOrders::GetMovementModeName(part));
      m_state.GetMarkers().GetTemporaryEntityManager().SetPosition(entry.GetHandle(), centre);
      // Weapon markers are shown only while at least two parts are selected. When a selection of 2
      // shrinks to 1, the next update releases the remaining part's weapon marker.
      if (selected.GetCount() >= 2 && m_state.GetMarkers().WantsWeaponMarker(part)) {
        if (entry.GetInventoryHandle() == CTemporaryEntityManager::kNoEntry) {
          entry.SetInventoryHandle(m_state.GetMarkers().Acquire(m_state.GetMarkers().GetSelectionWeaponModel(), centre,
                                                                part, nullptr, false, player));
        }
        m_state.GetMarkers().GetTemporaryEntityManager().SetPosition(entry.GetInventoryHandle(), centre);
      } else {
        m_state.GetMarkers().Release(entry.GetInventoryHandle());
        // Resetting the handle makes the branch above acquire a new marker when one is wanted
        // again, instead of moving the released one.
        entry.SetInventoryHandle(CTemporaryEntityManager::kNoEntry);
      }
    }
  }
}

// Empties the list without telling the parts and without a send, unlike ClearSelection, which
// sends each part a deselection message.
void COrvaneSelections::ReleaseSelection(COrvaneNetSaveData& record)
{
  CCurrentSelectList& selected = record.GetSelectedList();
  for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
    CSelectInfo& entry = selected.GetEntry(i);
    m_state.GetMarkers().Release(entry.GetHandle());
    m_state.GetMarkers().Release(entry.GetInventoryHandle());
    StopListeningTo(entry.GetWhoIsSelectedObject(), &m_state);
  }
  selected.RemoveAll();
}

// Both markers are released while the entry still holds their handles. The listener is not
// touched, so a caller that needs it removed must do that itself, as SelectMember does.
void COrvaneSelections::DropSelectionEntry(COrvaneNetSaveData& record, std::uint32_t index)
{
  CCurrentSelectList& selected = record.GetSelectedList();
  if (index >= selected.GetCount()) {
    return;
  }
  m_state.GetMarkers().Release(selected.GetEntry(index).GetHandle());
  m_state.GetMarkers().Release(selected.GetEntry(index).GetInventoryHandle());
  selected.RemoveAt(index);
}

void COrvaneSelections::DeselectDead(CPersistentObject* member)
{
  auto* character = dynamic_cast<CEntityCharacter*>(member);
  // Anything other than a character gives -1 here and is ignored.
  const int player = character != nullptr ? FindSelectionGroup(member) : -1;
  if (player != -1) {
    SelectMember(character, false, false, player);
    SendSelection(character, false, player);
  }
}

// Drops the entry directly instead of through SelectMember, so the part gets no deselection
// message. The result tells whether any player had it selected.
bool COrvaneSelections::DropGoingPart(CPersistentObject* part)
{
  const int player = FindSelectionGroup(part);
  if (player == -1) {
    return false;
  }
  COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
  // FindSelectionGroup has just found the part in this list, so Find cannot give -1 and the cast
  // is valid.
  DropSelectionEntry(record, static_cast<std::uint32_t>(record.GetSelectedList().Find(part)));
  SendSelection(nullptr, false, player);
  return true;
}

// Restores only the listening for entries already in the lists; the markers are left to
// UpdateMarkers.
void COrvaneSelections::ListenAgain()
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    const CCurrentSelectList& selected = m_state.GetNetPlayer(player)->GetSelectedList();
    for (std::uint32_t j = 0; j < selected.GetCount(); ++j) {
      ListenTo(selected.GetEntry(j).GetWhoIsSelectedObject(), &m_state);
    }
  }
}
