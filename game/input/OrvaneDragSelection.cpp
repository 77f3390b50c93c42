// A player's command button 1 on the playfield: clicks become click orders,
// drags select the characters in their rectangle as it is dragged.

#include "game/input/OrvanePlayerInput.h"

#include "game/Orvane.h"

#include "core/ObjectPointerList.h"
#include "game/messages/SelectionBoxMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<CLayerPart*>& parts, const CLayerPart* part)
{
  return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// The drag-start selection without parts that went meanwhile: only those
// still selected or still in the team, which the live state drops when they
// are deleted, so a part deleted during the drag never comes back dangling.
std::vector<CLayerPart*> StillKnown(const std::vector<CLayerPart*>& parts, const std::vector<CLayerPart*>& selected,
                                    const std::vector<CLayerPart*>& team)
{
  // Pointers from the drag start are only compared here, not followed, because the parts behind
  // them may be gone. The order of the old selection is kept.
  std::vector<CLayerPart*> kept;
  for (CLayerPart* part : parts) {
    if (part != nullptr && (Contains(selected, part) || Contains(team, part))) {
      kept.push_back(part);
    }
  }
  return kept;
}
} // namespace

std::vector<CLayerPart*> COrvanePlayerInput::FindSelectableInRect(CLayer& layer, const CRect& rect, std::uint32_t mask)
{
  std::vector<CLayerPart*> found;
  // Without this, a zero mask would let every queried part through, since flags & 0 always equals
  // 0.
  if (mask == 0) {
    return found;
  }
  CObjectPointerList parts;
  layer.QueryParts(parts, &rect, ShapeKindShape, mask, 0, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    auto* part = parts.GetPartAs<CLayerPart>(i);
    // All bits of the mask must be set: with mask 6, a part that has only bit 2 gives 2 and is
    // left out.
    if ((part->GetFlags() & mask) == mask) {
      found.push_back(part);
    }
  }
  return found;
}

// Called again at each step of a drag, so its result must settle while the rectangle stands still.
// Without shift or ctrl the parts found replace the selection. With either key the current
// selection is built upon, so a part swept earlier stays although the rectangle has left it.
std::vector<CLayerPart*> COrvanePlayerInput::ComposeDragSelection(const std::vector<CLayerPart*>& current,
                                                                  const std::vector<CLayerPart*>& atDragStart,
                                                                  const std::vector<CLayerPart*>& found, bool shift,
                                                                  bool ctrl)
{
  // A rectangle holding nothing brings back the selection from before the drag, which also undoes
  // what was swept so far.
  if (found.empty()) {
    return atDragStart;
  }
  std::vector<CLayerPart*> selection = shift || ctrl ? current : std::vector<CLayerPart*>{};
  for (CLayerPart* part : found) {
    const bool present = Contains(selection, part);
    // Ctrl compares with the drag start, not with the current selection, or parts would flip at
    // each step. Starting with A and B and finding B and C, the first step gives A and C; the next
    // finds B already gone and C already present, and again gives A and C.
    if (ctrl && Contains(atDragStart, part)) {
      // B is missing from the second step on, and erasing the end iterator that find would then
      // return is undefined.
      if (present) {
        selection.erase(std::find(selection.begin(), selection.end(), part));
      }
    } else if (!present) {
      selection.push_back(part);
    }
  }
  return selection;
}

void COrvanePlayerInput::ProcessSelectionInput(int player, CLayerPart* picked, bool shift, bool ctrl)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  CNetPacket* packet = m_game.GetPacketToPlayer(player);
  if (record == nullptr || packet == nullptr) {
    return;
  }
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  CClickTracker& tracker = record->clickTrackers[1];
  if (tracker.IsDoubleClicked() || tracker.IsClicked()) {
    const SUiPoint map = ScreenToMapPoint(tracker.GetClickPoint(), player);
    const SFloatPair point{static_cast<float>(map.x), static_cast<float>(map.y)};
    m_game.GetRoles().GetPlayers().IssueClickOrder(player, tracker.IsDoubleClicked(), picked, point, shift, ctrl);
    // Clears the handled click, so that the next call does not issue the same order again.
    tracker.ClearClicks();
  }
  if (tracker.IsDragging()) {
    // Taken once per drag, before SelectListForPlayer below first changes the live selection. Ctrl
    // and the empty rectangle both depend on this snapshot staying fixed.
    if (!record->dragInProgress) {
      record->dragInProgress = true;
      record->selectionAtDragStart.clear();
      for (int i = 0; i < state.GetSelections().GetSelectedCount(player); ++i) {
        record->selectionAtDragStart.push_back(state.GetSelections().GetSelected(i, player));
      }
    }
    CRect rect;
    tracker.GetDragRect(rect);
    CSelectionBoxMessage::GetInstance().Write(*packet, *record, &rect);
    CLayer* layer = m_game.GetPlayerLayer(player);
    // Without a layer nothing is found, and ComposeDragSelection then falls back to the drag-start
    // selection.
    const std::vector<CLayerPart*> found = layer != nullptr
                                               ? FindSelectableInRect(*layer, rect, m_game.GetSelectableCategoryMask())
                                               : std::vector<CLayerPart*>{};
    const std::vector<CLayerPart*> team = state.GetCurrentTeam();
    std::vector<CLayerPart*> current;
    for (int i = 0; i < state.GetSelections().GetSelectedCount(player); ++i) {
      current.push_back(state.GetSelections().GetSelected(i, player));
    }
    // The snapshot is filtered anew at each step, as a part may be deleted between two steps of
    // the same drag.
    m_game.GetRoles().GetPlayers().SelectListForPlayer(
        ComposeDragSelection(current, StillKnown(record->selectionAtDragStart, current, team), found, shift, ctrl),
        player);
  } else if (record->dragInProgress) {
    // Runs once, on the first call after dragging ends: the null rectangle is sent in place of a
    // box, and the selection stays as the last step composed it.
    CSelectionBoxMessage::GetInstance().Write(*packet, *record, nullptr);
    record->dragInProgress = false;
    record->selectionAtDragStart.clear();
  }
}
