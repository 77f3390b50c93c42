// The players: their table, their records in the live state and each
// player's selection of squad members; a click on a member, with its keys,
// becomes a change of the player's selection in the live game state.

#include "game/players/OrvanePlayers.h"

#include "game/Orvane.h"

#include "ai/skeleton/SkeletonBaseAI.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/TeamMemberState.h"
#include "game/messages/CloseMessageWindowMessage.h"
#include "game/messages/HostReportHandler.h"
#include "game/messages/InventoryListMessage.h"
#include "game/players/GamePlayerTable.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"

#include <algorithm>

namespace
{
// A part that cannot be destroyed counts as having none left, so SelectTeamMember refuses it.
bool HasHitPointsLeft(const CLayerPart* part)
{
  const auto* destructable = dynamic_cast<const CEntityDestructable*>(part);
  return destructable != nullptr && destructable->GetHitPoints() > 0.0f;
}

// The member's current item; null without an inventory or a current item.
CInventoryItem* CurrentItemOf(CLayerPart* member)
{
  CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
  return inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
}

int CurrentDefinitionOf(CLayerPart* member)
{
  // -1 stands for no current item, and callers treat it as nothing to focus on.
  const CInventoryItem* item = CurrentItemOf(member);
  return item != nullptr ? item->GetDefinitionIndex() : -1;
}

// The definition most of the selection holds as current item, among those
// the list's members hold; ties go to the first met.
std::pair<int, int> MajorityDefinition(const std::vector<CLayerPart*>& list, const std::vector<CLayerPart*>& selection)
{
  int best = -1;
  int bestCount = 0;
  for (CLayerPart* member : list) {
    const int definition = CurrentDefinitionOf(member);
    if (definition == -1) {
      continue;
    }
    // Counted over the selection, not the list, so a definition held only outside the selection
    // scores 0 and cannot win; the result may then be -1 with 0.
    const auto count = static_cast<int>(std::count_if(selection.begin(), selection.end(), [&](CLayerPart* other) {
      return CurrentDefinitionOf(other) == definition;
    }));
    // Strictly greater, so the first met keeps a tie. With 7, 3 and 3 in hand, 7 scores 1 and then
    // 3 takes over with 2.
    if (count > bestCount) {
      best = definition;
      bestCount = count;
    }
  }
  return {best, bestCount};
}

// The list's weapons of the definition vote their setting: 1 when at least
// as many have 1 as have 0.
void ShareWeaponSetting(const std::vector<CLayerPart*>& list, int definition)
{
  std::vector<COrvaneWeaponInventoryItem*> weapons;
  int zeros = 0;
  int ones = 0;
  for (CLayerPart* member : list) {
    CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
    // Finds the weapon anywhere in the inventory, not only as the current item, so a member
    // holding something else votes too.
    auto* weapon = inventory != nullptr
                       ? dynamic_cast<COrvaneWeaponInventoryItem*>(inventory->FindItemByDefinition(definition))
                       : nullptr;
    if (weapon == nullptr) {
      continue;
    }
    weapons.push_back(weapon);
    zeros += weapon->GetWeaponSetting() == 0 ? 1 : 0;
    ones += weapon->GetWeaponSetting() == 1 ? 1 : 0;
  }
  // Settings 0, 0 and 1 give 0, while 0 and 1 tie and give 1. A weapon with any other setting has
  // no vote but is still set to the result, as is every weapon in the list.
  const int setting = ones >= zeros ? 1 : 0;
  for (COrvaneWeaponInventoryItem* weapon : weapons) {
    weapon->SetWeaponSetting(setting);
  }
}
} // namespace

namespace
{
// Returns a copy, so a caller can go on looping while its calls change the selection.
std::vector<CLayerPart*> SelectionOf(const COrvaneSaveData& state, int player)
{
  std::vector<CLayerPart*> parts;
  for (int i = 0; i < state.GetSelections().GetSelectedCount(player); ++i) {
    parts.push_back(state.GetSelections().GetSelected(i, player));
  }
  return parts;
}

// The players an operation addresses: all for -1, else the one when the
// live state has its record (a player who left is skipped).
std::vector<int> AddressedPlayers(const COrvaneSaveData& state, int player)
{
  std::vector<int> players;
  // An index past the live state's count gives an empty list, so the caller's loop does nothing.
  for (int p = 0; p < state.GetNetPlayerCount(); ++p) {
    if (player == -1 || p == player) {
      players.push_back(p);
    }
  }
  return players;
}

// Only leaves a request in the player's record and does not move the view itself. The centre is
// cut to whole numbers, 100.7 becoming 100, and a later request replaces one still pending.
// Without a record, or for a part on no layer, nothing is asked.
void JumpViewTo(CGamePlayerRecord* record, CLayerPart* part)
{
  if (record == nullptr || part == nullptr || part->GetLayer() == nullptr) {
    return;
  }
  SFloatPair centre{0, 0};
  part->GetCenter(centre);
  record->viewJumpRequest = 1;
  record->viewJumpX = static_cast<int>(centre.x);
  record->viewJumpY = static_cast<int>(centre.y);
  record->viewJumpMap = part->GetLayer();
}
} // namespace

void COrvanePlayers::JumpPlayerViewTo(CLayerPart* part, int player)
{
  // Any negative player means everyone in the view table. The calls made here pass indices from 0
  // up, so they do not come back into this branch.
  if (player < 0) {
    for (int each = 0; each < m_game.GetPlayerViewTable()->GetCount(); ++each) {
      JumpPlayerViewTo(part, each);
    }
    return;
  }
  JumpViewTo(GetPlayerTable()->GetGameRecord(player), part);
}

void COrvanePlayers::SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const int holder = state.FindSelectionGroup(member);
  // A member held by another player cannot be taken over, and one without hit points cannot be
  // picked.
  if (member == nullptr || (holder != -1 && holder != player) || !HasHitPointsLeft(member)) {
    return;
  }
  CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(player);
  // A double click on the player's only selected member is a view jump.
  if (doubleClick && !ctrl && state.GetSelections().GetSelectedCount(player) == 1 &&
      state.GetSelections().GetSelected(0, player) == member) {
    JumpViewTo(record, member);
    return;
  }
  // Any other click drops a jump still pending. This must come before the selection below, which
  // may ask for a new one.
  if (record != nullptr) {
    record->viewJumpRequest = 0;
  }
  // With shift the selection is kept, but only a member on the map the player is viewing can join
  // it. Ctrl alone keeps it too and toggles the member; a plain click starts from an empty
  // selection.
  if (shift) {
    if (member->GetLayer() != m_game.GetPlayerLayer(player)) {
      return;
    }
  } else if (!ctrl) {
    ClearSelection(player);
  }
  SelectMemberForPlayer(member, ctrl, add, player);
}

void COrvanePlayers::SelectMemberForPlayer(CLayerPart* member, bool toggle, bool add, int player)
{
  if (member == nullptr) {
    return;
  }
  const auto* destructable = dynamic_cast<const CEntityDestructable*>(member);
  // Refuses a destroyed member, but a part whose maximum is 0 was never given hit points and
  // passes.
  if (destructable != nullptr && destructable->GetHitPoints() <= 0.0f && destructable->GetMaxHitPoints() > 0.0f) {
    return;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // Comes before the visibility check, so a member that has become hidden can still be taken out
  // of the selection. A toggle on a member not yet selected falls through and selects it.
  if (toggle && state.GetSelections().IsSelected(member, player)) {
    state.SelectMemberAndSend(member, false, false, player);
    m_game.GetRoles().GetNetMessages().ForwardTeamBarFlags(player);
    // Taking a member out clears the inventory focus, even if others stay selected.
    RefreshSelectedInventory(player, -1);
    return;
  }
  if ((member->GetFlags() & LayerPartVisible) == 0) {
    return;
  }
  // Players viewing another map are sent to the member, so that the selection is in view.
  for (int p : AddressedPlayers(state, player)) {
    if (member->GetLayer() != m_game.GetPlayerLayer(p)) {
      JumpViewTo(GetPlayerTable()->GetGameRecord(p), member);
    }
  }
  m_game.GetPlayerListHolder().MoveToFront(member);
  // The selection changes first, because the inventory focus below is worked out from it.
  state.SelectMemberAndSend(member, true, add, player);
  m_game.GetRoles().GetNetMessages().ForwardTeamBarFlags(player);
  // With -1 there is no single selection to pass on, so each player's focus is chosen from that
  // player's own.
  if (player == -1) {
    RefreshSelection(-1);
  } else {
    ChooseInventoryFocus(SelectionOf(state, player), player);
  }
}

// Leaves the inventory focus as it was; RefreshSelectedInventory is what changes that.
void COrvanePlayers::ClearSelection(int player)
{
  m_game.GetOrvaneSaveData().GetSelections().ClearSelection(player);
  m_game.GetRoles().GetNetMessages().ForwardTeamBarFlags(player);
}

void COrvanePlayers::SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // -1 spans every player of the live state, and none when it has no players. A given player is
  // used as it is, without a check against the count.
  const int first = player == -1 ? 0 : player;
  const int last = player == -1 ? state.GetNetPlayerCount() - 1 : player;
  for (int p = first; p <= last; ++p) {
    // The live state skips a member another player has selected; the team
    // bar and the inventory focus follow once for the whole list.
    state.GetSelections().ClearSelection(p);
    state.GetSelections().SelectMembers(parts, true, false, p);
    m_game.GetRoles().GetNetMessages().ForwardTeamBarFlags(p);
    ChooseInventoryFocus(SelectionOf(state, p), p);
  }
}

void COrvanePlayers::ClickTeamMember(int member, bool add, bool shift, bool ctrl, bool doubleClick, int player)
{
  // The index comes from a team-bar click and counts within the current team; one out of range is
  // ignored.
  if (member >= 0 && member < static_cast<int>(m_game.GetOrvaneSaveData().GetTeam().GetCurrentTeamSize())) {
    SelectTeamMember(m_game.GetOrvaneSaveData().GetTeam().GetCurrentTeamPart(member), add, shift, ctrl, doubleClick,
                     player);
  }
}

void COrvanePlayers::SwitchSelectedChargeItems(bool on, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int index = 0; index < state.GetSelections().GetSelectedCount(player); ++index) {
    CLayerPart* member = state.GetSelections().GetSelected(index, player);
    // Only the item in hand is switched. A charge item carried but not current stays as it is, and
    // members holding anything else are passed over.
    auto* item = dynamic_cast<COrvaneChargeInventoryItem*>(CurrentItemOf(member));
    if (item == nullptr) {
      continue;
    }
    if (on) {
      item->Activate(member);
    } else {
      item->Deactivate(member);
    }
  }
}

void COrvanePlayers::JumpToControlledEntity(int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int index = 0; index < state.GetSelections().GetSelectedCount(player); ++index) {
    const auto* item = dynamic_cast<const COrvanePsycheDisplacementInventoryItem*>(
        CurrentItemOf(state.GetSelections().GetSelected(index, player)));
    // The first selected member whose current item controls a character decides; any later ones
    // are not looked at.
    CEntityCharacter* controlled = item != nullptr ? item->GetControlledCharacter() : nullptr;
    if (controlled != nullptr) {
      JumpViewTo(GetPlayerTable()->GetGameRecord(player), controlled);
      ClearSelection(player);
      SelectMemberForPlayer(controlled, false, true, player);
      // Must leave the loop here, since the selection it walks through has just been replaced by
      // the controlled character.
      return;
    }
  }
}

void COrvanePlayers::SelectWholeTeam(int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int p : AddressedPlayers(state, player)) {
    std::vector<CLayerPart*> free;
    for (CLayerPart* member : state.GetCurrentTeam()) {
      // Ownership is looked up again for each player, so with -1 the earlier players take the
      // unclaimed members. If player 1 holds D in a team of A, B, C and D, player 0 gets A, B and
      // C, and player 1 keeps D.
      const int owner = member != nullptr ? state.FindSelectionGroup(member) : -1;
      if (member != nullptr && (owner == -1 || owner == p)) {
        free.push_back(member);
      }
    }
    // With no member to be had, the player's present selection is left alone instead of being
    // cleared.
    if (!free.empty()) {
      SelectListForPlayer(free, p);
    }
  }
}

// Tries three readings of the click in turn: picking a character, attaching the vision cone, and,
// when neither fits, a move order to the point for everyone the player has selected.
void COrvanePlayers::IssueClickOrder(int player, bool doubleClick, CLayerPart* part, const SFloatPair& point,
                                     bool shift, bool ctrl)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  if (part != nullptr && dynamic_cast<CEntityCharacter*>(part) != nullptr &&
      (part->GetFlags() & m_game.GetSelectableCategoryMask()) != 0) {
    // Passed as a double click whatever this click was, so ordering on the player's only selected
    // member moves the view to it, unless ctrl is held.
    SelectTeamMember(part, true, shift, ctrl, true, player);
    return;
  }
  // In vision state 1 a click on a part with this AI attaches the cone and gives no move order. On
  // other parts, or on the ground, the click goes on as a move.
  if (part != nullptr && state.GetAlertsAndVision().GetVisionState(player) == 1 &&
      part->FindAI(CSkeletonBaseAI::GetStaticClassInfo(), false) != nullptr) {
    state.GetAlertsAndVision().AttachVisionCone(part, player);
    return;
  }
  // Old orders go before the new mode and target points are set, so they do not mix with this
  // move.
  state.GetOrders().ClearSelectedOrders(player);
  if (doubleClick) {
    state.GetOrders().SetSelectedMovementMode(3, player);
  } else {
    m_game.GetRoles().GetNetMessages().RefreshMoveStateDisplay(player);
  }
  for (CLayerPart* member : SelectionOf(state, player)) {
    // Every member gets its point before the move starts, because MoveSelectionTo is given only
    // the player. The group name is cleared for members that keep one.
    member->SetTargetingPoint(point);
    if (auto* teamMember = dynamic_cast<CTeamMemberState*>(member)) {
      teamMember->SetGroupName(nullptr);
    }
  }
  state.GetOrders().MoveSelectionTo(player);
}

void COrvanePlayers::RefreshSelection(int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // Passes on single players only, so ChooseInventoryFocus does not call back here a second time.
  for (int p : AddressedPlayers(state, player)) {
    ChooseInventoryFocus(SelectionOf(state, p), p);
  }
}

void COrvanePlayers::ChooseInventoryFocus(const std::vector<CLayerPart*>& list, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  if (player == -1) {
    RefreshSelection(-1);
    return;
  }
  const auto [definition, count] = MajorityDefinition(list, SelectionOf(state, player));
  // A majority needs at least two selected members holding the same item; only then are the weapon
  // settings brought together. With 7, 3 and 3 in hand the focus goes to 3.
  if (count > 1) {
    ShareWeaponSetting(list, definition);
    RefreshSelectedInventory(player, definition);
    return;
  }
  // With no shared item the first member of the list decides: 7 and 3 in hand focus on 7. An empty
  // list, or a first member with nothing in hand, gives -1.
  RefreshSelectedInventory(player, list.empty() ? -1 : CurrentDefinitionOf(list.front()));
}

void COrvanePlayers::RefreshSelectedInventory(int player, int definition)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int p : AddressedPlayers(state, player)) {
    CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(p);
    if (record != nullptr) {
      // Recorded before the packet check, so GetInventoryFocus answers correctly even for a player
      // without a packet.
      record->inventoryFocus = definition;
    }
    CNetPacket* packet = m_game.GetPacketToPlayer(p);
    if (packet == nullptr) {
      continue;
    }
    // One entry for each item of each member, without merging: two members carrying the same
    // definition give two entries, each with its own quantity.
    std::vector<SInventoryEntry> items;
    for (CLayerPart* member : SelectionOf(state, p)) {
      const CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
      for (std::uint32_t i = 0; inventory != nullptr && i < inventory->GetItemCount(); ++i) {
        const CInventoryItem* item = inventory->GetItem(static_cast<int>(i));
        if (item != nullptr) {
          items.push_back(SInventoryEntry{item->GetDefinitionIndex(), item->GetQuantity()});
        }
      }
    }
    // Without a focus the player is sent the close message. A game item sends its state instead,
    // and for any other definition only the list below goes out.
    if (definition == -1) {
      CCloseMessageWindowMessage::GetInstance().Write(*packet);
    } else if (COrvaneItemUse::IsGameItemDefinition(definition)) {
      CInventoryItem* carried = nullptr;
      for (CLayerPart* member : SelectionOf(state, p)) {
        // The first member found carrying the item supplies it and later ones do not replace it;
        // it stays null when no one has it.
        carried = carried != nullptr ? carried : COrvaneItemUse::FindCarriedItem(member, definition);
      }
      m_game.GetRoles().GetItemUse().WriteItemStateOrClose(carried, p);
    }
    // Sent in every case, after the close or item state, so the list also reaches a player whose
    // focus was cleared.
    CInventoryListMessage::GetInstance().Write(*packet, items, true, definition);
  }
}

int COrvanePlayers::GetInventoryFocus(int player)
{
  const CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(player);
  // An unknown player gives -1, the same answer as a player with no focus.
  return record != nullptr ? record->inventoryFocus : -1;
}

CGamePlayerTable* COrvanePlayers::GetPlayerTable()
{
  // The cast is not checked at run time: it relies on the game's view table having been created as
  // a CGamePlayerTable.
  return static_cast<CGamePlayerTable*>(m_game.GetPlayerViewTable());
}

void COrvanePlayers::AddRosterMember(int playerId)
{
  // Called by the player table once the player's own records exist.
  m_game.GetOrvaneSaveData().AddNetPlayer(playerId);
}

void COrvanePlayers::RemoveRosterMember(int playerId)
{
  // Called by the player table after it has removed its own records, so the live state's record
  // goes last.
  m_game.GetOrvaneSaveData().RemoveNetPlayer(playerId);
}
