// The game's selection of squad members: a click on a member, with its keys,
// becomes a change of the player's selection in the live game state.

#include "game/Orvane.h"

#include "entities/EntityDestructable.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

namespace
{
// The cast gives null for a null part and for one that is not destructible, so both count as
// having no hit points left.
bool HasHitPointsLeft(const CLayerPart* part)
{
  const auto* destructable = dynamic_cast<const CEntityDestructable*>(part);
  return destructable != nullptr && destructable->GetHitPoints() > 0.0f;
}
} // namespace

void COrvane::SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  const int holder = state.FindSelectionGroup(member);
  // A member in another player's selection cannot be taken from them; -1 means that no player
  // holds it.
  if (member == nullptr || (holder != -1 && holder != player) || !HasHitPointsLeft(member)) {
    return;
  }
  // A double click on the player's only selected member is a view jump.
  if (doubleClick && !ctrl && state.GetSelectedCount(player) == 1 && state.GetSelected(0, player) == member) {
    return;
  }
  // Shift keeps the old selection but demands a member on the player's own layer. Ctrl keeps it
  // too, so that the toggle can still find the member selected; a click without either key starts
  // afresh.
  if (shift) {
    if (member->GetLayer() != GetPlayerLayer(player)) {
      return;
    }
  } else if (!ctrl) {
    ClearSelection(player);
  }
  SelectMemberForPlayer(member, ctrl, add, player);
}

void COrvane::SelectMemberForPlayer(CLayerPart* member, bool toggle, bool add, int player)
{
  if (member == nullptr) {
    return;
  }
  const auto* destructable = dynamic_cast<const CEntityDestructable*>(member);
  // Only a part that has a maximum above zero can count as destroyed here; a part that is not
  // destructible passes.
  if (destructable != nullptr && destructable->GetHitPoints() <= 0.0f && destructable->GetMaxHitPoints() > 0.0f) {
    return;
  }
  COrvaneSaveData& state = GetOrvaneSaveData();
  // Comes before the visibility test, so a hidden member can still be deselected.
  if (toggle && state.IsSelected(member, player)) {
    state.SelectMemberAndSend(member, false, false, player);
    return;
  }
  if ((member->GetFlags() & LayerPartVisible) == 0) {
    return;
  }
  GetPlayerListHolder().MoveToFront(member);
  state.SelectMemberAndSend(member, true, add, player);
}

void COrvane::ClearSelection(int player)
{
  GetOrvaneSaveData().ClearSelection(player);
}

void COrvane::SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  // A player of -1 means all of them: with three net players the loop runs from 0 to 2.
  const int first = player == -1 ? 0 : player;
  const int last = player == -1 ? state.GetNetPlayerCount() - 1 : player;
  for (int p = first; p <= last; ++p) {
    ClearSelection(p);
    for (CLayerPart* part : parts) {
      SelectMemberForPlayer(part, false, true, p);
    }
  }
}
