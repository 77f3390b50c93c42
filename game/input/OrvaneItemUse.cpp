// The host's item use: which selected member performs a process or uses an
// item on a target, whether he can reach it (range, line of fire, path), and
// the direction an energy weapon's beam takes.

#include "game/input/OrvaneItemUse.h"

#include "game/Orvane.h"

#include "entities/EntityMovable.h"
#include "entities/actions/PositionedAction.h"
#include "game/players/GamePlayerTable.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/ItemDiscovery.h"
#include "items/Process.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointPath.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "missions/OrvaneSaveData.h"

#include <cmath>

namespace
{
// Vertical offsets on the map are drawn foreshortened by this factor (the
// inverse of the one distances count vertical differences with).
constexpr float kVerticalScale = 0.71276593f;
// The height class of a line-of-fire trace.
constexpr int kLineOfFireQuery = 2;
// An enhanced item reaches this much further.
constexpr float kEnhancedRangeFactor = 1.25f;

// Finds nothing for definition 0 or below, so callers can pass "no item" straight in. A null
// member or one without an inventory also gives null, which lets the loops below pass list entries
// unchecked.
CInventoryItem* CarriedItem(CLayerPart* member, int definition)
{
  CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
  return inventory != nullptr && definition > 0 ? inventory->FindItemByDefinition(definition) : nullptr;
}

// A null item, or one of another item class, fails the cast and counts as not enhanced.
// Enhancement lasts while the time left is above zero.
bool IsEnhanced(const CInventoryItem* item)
{
  const auto* orvaneItem = dynamic_cast<const COrvaneInventoryItem*>(item);
  return orvaneItem != nullptr && orvaneItem->GetEnhanceTime() > 0.0f;
}

// A vector of length zero comes back as zero instead of being divided by its length. For example
// (3, 4) has length 5 and gives (0.6, 0.8).
SFloatPair Normalised(const SFloatPair& v)
{
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? SFloatPair{v.x / length, v.y / length} : SFloatPair{0.0f, 0.0f};
}

// Copies the pointers in selection order, so a loop over the result is not disturbed if the
// selection changes meanwhile. Entries are passed on as found, null included.
std::vector<CLayerPart*> SelectedMembersOf(const COrvaneSaveData& state, int player)
{
  std::vector<CLayerPart*> parts;
  for (int i = 0; i < state.GetSelections().GetSelectedCount(player); ++i) {
    parts.push_back(state.GetSelections().GetSelected(i, player));
  }
  return parts;
}

// The order of the list decides between several carriers. A definition of 0 or below has no
// carrier, because CarriedItem refuses it; UseItemOnTarget counts on this to skip a requirement
// the process does not have.
CLayerPart* FirstCarrier(const std::vector<CLayerPart*>& members, int definition)
{
  for (CLayerPart* member : members) {
    if (CarriedItem(member, definition) != nullptr) {
      return member;
    }
  }
  return nullptr;
}

// The member must not be null. A member without a layer, or on a layer without path data, has no
// path at all.
bool PathExists(CLayerPart* member, const SFloatPair& to)
{
  CLayer* layer = member->GetLayer();
  CWayPointMap* map = layer != nullptr ? layer->GetRecord().GetPathData() : nullptr;
  if (map == nullptr) {
    return false;
  }
  // Built on the first call and shared by all later ones.
  static CUnitCostPathChecker s_checker;
  SFloatPair from{0, 0};
  member->GetCenter(from);
  CWayPointPath path;
  path.SetEndpointsFromFloats(from, to);
  return map->FindPath(path, member, layer->GetRecord().GetActivePaths(), s_checker);
}
// The reach test's settings for a member using the item: its range (further
// while enhanced), discharge, line and path flags.
COrvaneItemUse::SUseReach ItemReach(const CInventoryItem* item, CLayerPart* member)
{
  // The defaults set no limits: the negative range skips the range test and the flags ask for
  // neither line nor path. CheckUseReach therefore accepts any target for a process used without
  // such an item.
  COrvaneItemUse::SUseReach reach;
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(item);
  if (definition == nullptr) {
    return reach;
  }
  float range = definition->GetItemRange();
  // Only a positive range grows: 100 becomes 125 while enhanced, and is stored squared as 15625.
  range = range > 0.0f && IsEnhanced(item) ? range * kEnhancedRangeFactor : range;
  reach.dischargeSequence = item->GetDischargeSequence(member);
  // A negative range must stay negative, since squaring -1 would turn "no range test" into a range
  // of 1. A range of 0 stays 0, and no distance is below that.
  reach.rangeSquared = range > 0.0f ? range * range : range;
  reach.needLineOfSight = definition->NeedsLineOfSight();
  reach.needPath = definition->NeedsPathToUse();
  // An item that needs the line tests it, whether or not its cursor shows
  // the obscured state: else such an item could never be used.
  reach.testLine = definition->ShowsObscuredCursor() || definition->NeedsLineOfSight();
  reach.dischargeAction = definition->GetDischargeAction();
  return reach;
}
} // namespace

// Looks the chosen definition up again in the current selection at each call, so the answer
// follows changes of selection and inventory.
COrvaneInventoryItem* COrvaneItemUse::GetChosenItem(int player)
{
  const CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr || record->selectedItem < 0) {
    return nullptr;
  }
  COrvaneInventoryItem* first = nullptr;
  for (CLayerPart* member : SelectedMembersOf(m_game.GetOrvaneSaveData(), player)) {
    auto* item = dynamic_cast<COrvaneInventoryItem*>(CarriedItem(member, record->selectedItem));
    if (item == nullptr) {
      continue;
    }
    // An item that is not enhanced ends the search at once; an enhanced one is only remembered.
    // With the first member's item enhanced and the second's not, the second's is returned; with
    // both enhanced, the first's.
    if (!IsEnhanced(item)) {
      return item;
    }
    first = first != nullptr ? first : item;
  }
  return first;
}

bool COrvaneItemUse::SelectedHaveItemSelected(int definition, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // The definition is translated to its discovered form first, because the members' items are
  // compared by that index.
  const int wanted = MapToDiscoveredItem(&state.GetDiscovery(), definition);
  if (wanted <= 0) {
    return true;
  }
  for (CLayerPart* member : SelectedMembersOf(state, player)) {
    const CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
    // Only the item at the inventory's current index counts here; merely carrying the wanted one
    // is not enough. One matching member answers for the whole selection.
    const CInventoryItem* current = inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
    if (current != nullptr && current->GetDefinitionIndex() == wanted) {
      return true;
    }
  }
  return false;
}

bool COrvaneItemUse::SelectedHoldItem(int definition, int player)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const int wanted = MapToDiscoveredItem(&state.GetDiscovery(), definition);
  // The test for no item comes first, as FirstCarrier would find nobody for 0 and turn the answer
  // to false.
  return wanted <= 0 || FirstCarrier(SelectedMembersOf(state, player), wanted) != nullptr;
}

bool COrvaneItemUse::UseItemOnTarget(const CProcess* process, int definition, CLayerPart* target,
                                     const SFloatPair& point, int player, bool run, bool append)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const std::vector<CLayerPart*> selection = SelectedMembersOf(state, player);
  if (process == nullptr || selection.empty()) {
    return false;
  }
  if (process->AllowsMultipleMembers()) {
    bool any = false;
    for (CLayerPart* member : selection) {
      // The attempt stands left of the "or" so that each member tries, even after another has
      // succeeded. The other way round, the first success would keep the rest from getting the
      // order.
      any = PerformProcessForMember(member, process, definition, target, point, player, run, append) || any;
    }
    return any;
  }
  const std::vector<CLayerPart*> team = state.GetCurrentTeam();
  const int selectedItem = process->GetRequiredSelectedItem(&state.GetDiscovery());
  // A selected carrier comes before the fallbacks below. These are all worked out beforehand, but
  // each is taken only while no member has been found.
  CLayerPart* member = FirstCarrier(selection, selectedItem);
  for (CLayerPart* candidate :
       {FirstCarrier(team, selectedItem), FirstCarrier(team, process->GetRequiredInventoryItem(&state.GetDiscovery())),
        FirstCarrier(team, process->GetHintItem(&state.GetDiscovery())),
        state.GetSelections().FindSelectingPlayerMember(player), selection.front()}) {
    // The first candidate that is not null stays. The front of the selection can be read because
    // an empty selection has already returned.
    member = member != nullptr ? member : candidate;
  }
  // The choice looks only at who carries what. If the chosen member then fails a check, the use
  // fails; no other candidate is tried.
  return PerformProcessForMember(member, process, definition, target, point, player, run, append);
}

bool COrvaneItemUse::PerformProcessForMember(CLayerPart* member, const CProcess* process, int definition,
                                             CLayerPart* target, const SFloatPair& point, int player, bool run,
                                             bool append)
{
  if (member == nullptr || process == nullptr) {
    return false;
  }
  // The member writes his answer into the message, so it has to be handled before the answer is
  // read.
  CCanInterruptMessage interrupt;
  member->HandleMessage(interrupt);
  if (!interrupt.GetAnswer()) {
    return false;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  CInventoryItem* item = nullptr;
  // With definition 0 or below the item stays null, and only the process's own requirements and
  // the default reach apply.
  if (definition > 0) {
    int discovered = definition;
    // From here on the definition is the discovered one, so the member must carry that form.
    // Without a discovery the given index stands.
    if (state.GetDiscoveredItem(definition, discovered) && discovered > 0) {
      definition = discovered;
    }
    item = CarriedItem(member, definition);
    // The member must carry the item in any case. UsesOnOthersIfEmpty only waives the question
    // whether the item can be used by him.
    if (item == nullptr || (!process->UsesOnOthersIfEmpty() && !item->CanBeUsedBy(member))) {
      return false;
    }
  }
  const int requiredSelected = process->GetRequiredSelectedItem(&state.GetDiscovery());
  const CInventory* inventory = member->GetInventory();
  const CInventoryItem* current = inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
  // The required selected item must be the member's current one, while the required inventory item
  // below only has to be carried.
  if (requiredSelected > 0 && (current == nullptr || current->GetDefinitionIndex() != requiredSelected)) {
    return false;
  }
  const int requiredCarried = process->GetRequiredInventoryItem(&state.GetDiscovery());
  if (requiredCarried > 0 && CarriedItem(member, requiredCarried) == nullptr) {
    return false;
  }
  // The reach comes from the item being used, not from the items the process requires.
  const SUseReach reach = ItemReach(item, member);
  const COrvaneInventoryItemDefinition* itemDefinition = GetOrvaneItemDefinition(item);
  const bool canUseOnSelf = itemDefinition != nullptr && itemDefinition->CanUseOnSelf();
  // Starts as true because CheckUseReach only ever lowers it; starting at false would pass a
  // needed line that was never clear.
  bool obscured = true;
  // A member may target himself only through an item that allows it, so a process without an item
  // is refused on him.
  if (!CheckUseReach(member, target, point, reach, obscured) || (target == member && !canUseOnSelf)) {
    return false;
  }
  return state.GetOrders().IssueOrder(member, process, target, player, run, append);
}

// The obscured flag is only ever set to false and the clear flag only to true, so the caller must
// give both their starting values. Neither is touched when the range test fails.
bool COrvaneItemUse::CheckUseReach(CLayerPart* member, CLayerPart* target, const SFloatPair& point,
                                   const SUseReach& reach, bool& obscured, bool* clear)
{
  // The point counts only without a target; otherwise the target's centre replaces it for range,
  // line and path.
  SFloatPair to = point;
  if (target != nullptr) {
    target->GetCenter(to);
  }
  if (reach.rangeSquared >= 0.0f &&
      !(member->DistanceSquaredTo(to, CLayerPart::kVerticalFactor) < reach.rangeSquared)) {
    return false;
  }
  auto* movable = dynamic_cast<CEntityMovable*>(member);
  // A member that is not movable cannot trace a line, so his flags stay as they came and a needed
  // line fails if obscured came in true.
  if ((reach.testLine || clear != nullptr) && movable != nullptr) {
    SFloatPair centre{0, 0};
    member->GetCenter(centre);
    // Without a positioned discharge action the line starts at the centre, and the offset is zero.
    SFloatPair muzzle = centre;
    if (const auto* positioned = dynamic_cast<const CPositionedAction*>(reach.dischargeAction)) {
      positioned->GetWorldPoint(member, muzzle, reach.dischargeSequence);
    }
    const SFloatPair offset{muzzle.x - centre.x, muzzle.y - centre.y};
    // A member always sees himself; a collideable target must be the first
    // thing the line meets, any other the line must reach freely.
    const bool targetSeen =
        target == member || (target != nullptr && (target->GetFlags() & LayerPartCollideable) != 0
                                 ? movable->HasLineOfSightTo(target, nullptr, nullptr, kLineOfFireQuery, &offset)
                                 : movable->IsLineClear(to, nullptr, kLineOfFireQuery, &offset));
    // The stretch from centre to muzzle must be free as well, or a muzzle poking through an
    // obstacle could fire from its far side.
    const bool muzzleFree =
        (offset.x == 0.0f && offset.y == 0.0f) || movable->IsLineClear(muzzle, nullptr, kLineOfFireQuery);
    if (targetSeen && muzzleFree) {
      if (clear != nullptr) {
        *clear = true;
      }
      if (reach.testLine) {
        obscured = false;
      }
    }
  }
  // Comes after the line test, so a missing path can return false with obscured already cleared.
  if (reach.needPath && !PathExists(member, to)) {
    return false;
  }
  return reach.needLineOfSight ? !obscured : true;
}

bool COrvaneItemUse::UseItemFromSelected(CLayerPart* user, const SFloatPair& point, const COrvaneInventoryItem* item,
                                         bool& obscured, int player, bool& unreachable)
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(item);
  obscured = false;
  // An item without a definition of this game is treated like one without a range limit: the call
  // returns true, so callers must look at unreachable too.
  unreachable = definition == nullptr || definition->GetItemRange() < 0.0f;
  if (unreachable) {
    return true;
  }
  // One flag for all carriers: a single clear line lowers it for the whole selection. It stays
  // true when nobody carries the item or all are out of range.
  bool shared = true;
  bool reached = false;
  for (CLayerPart* member : SelectedMembersOf(m_game.GetOrvaneSaveData(), player)) {
    if (const CInventoryItem* carried = CarriedItem(member, item->GetDefinitionIndex())) {
      // The reach test stands left of the "or" so that it runs for each carrier; a later one may
      // still clear the shared flag.
      reached = CheckUseReach(member, user, point, ItemReach(carried, member), shared) || reached;
    }
  }
  obscured = definition->ShowsObscuredCursor() && shared;
  return reached;
}

SFloatPair COrvaneItemUse::AimShotDirection(const SFloatPair& start, const SFloatPair& target,
                                            const SFloatPair& shooterCentre, float facing)
{
  const SFloatPair aim = Normalised(SFloatPair{target.x - start.x, target.y - start.y});
  // How far the shooter's centre lies along the aim, seen from the start. With start (10, 0) and
  // centre (0, 0), a target at (30, 0) gives -10 and keeps the aim; a target at (5, 0) turns the
  // aim round and gives 10, so the facing is used.
  const float ahead = (shooterCentre.x - start.x) * aim.x + (shooterCentre.y - start.y) * aim.y;
  // A target exactly at the start also ends here, as its zero aim makes this 0; the result is then
  // the zero vector.
  if (ahead <= 0.0f) {
    return aim;
  }
  // The shooter stands in front of his own muzzle (the target is behind
  // him or too close): the beam leaves along his facing instead.
  return Normalised(SFloatPair{std::cos(facing), std::sin(facing) * kVerticalScale});
}
