// The live game state's vision cones: each player's cone entity, made on
// first use, attached to the part it watches and shown or hidden by the
// player's vision state.

#include "missions/OrvaneSaveData.h"

#include "ai/faction/VraskAI.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityAnimatedViewArea.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/SortList2D.h"
#include "missions/OrvanePlayerReports.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <vector>

namespace
{
// Keeps at most one vision cone in each player's net record and drives it through that player's
// vision state. Attaching, cycling and hiding all go through SetVisionState, which switches the
// cone's active flag and passes the state to the reports. State 0 hides the cone but leaves it in
// the record for the next use; RemoveVisionConesOfLayer is what deletes it.
constexpr std::uint32_t kVisionAttached = 2;

CEntityAnimatedViewArea* ConeOf(const COrvaneNetSaveData& record)
{
  return dynamic_cast<CEntityAnimatedViewArea*>(record.GetVisionCone());
}

// The parts of the layer in the player's view whose state machine may be
// watched: a skeleton AI, and no faction AI unless the part is an enemy.
std::vector<CLayerPart*> WatchableInView(CLayerGame& game, CLayer& layer, int player)
{
  std::vector<CLayerPart*> kept;
  const CPlayerViewRecord* view = game.GetPlayerViewTable()->GetAt(player);
  // A player without a view record, or a layer without a grid, gives an empty list, which ends the
  // toggle before it changes anything.
  if (view == nullptr || layer.GetGrid() == nullptr) {
    return kept;
  }
  CRect rect;
  layer.GetViewRect(view->viewPosition, rect);
  CObjectPointerList parts;
  layer.GetGrid()->Query(parts, &rect, ShapeKindFullBounds, LayerPartVisible | LayerPartActive, 0, 0);
  const std::uint32_t enemy = game.GetEnemyCategoryMask();
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    auto* part = parts.GetPartAs<CLayerPart>(i);
    if (part->FindAI(CSkeletonBaseAI::GetStaticClassInfo(), false) == nullptr) {
      continue;
    }
    if (part->FindAI(CVraskAI::GetStaticClassInfo(), false) == nullptr || (part->GetFlags() & enemy) != 0) {
      kept.push_back(part);
    }
  }
  return kept;
}
} // namespace

CEntityAnimatedViewArea* COrvaneSaveData::EnsureVisionCone(int player)
{
  COrvaneNetSaveData* record = GetNetPlayer(player);
  if (record == nullptr) {
    return nullptr;
  }
  if (CEntityAnimatedViewArea* cone = ConeOf(*record)) {
    return cone;
  }
  auto* cone = new CEntityAnimatedViewArea;
  cone->ResetProperties();
  cone->ClearFlags(LayerPartStationary | LayerPartActive);
  cone->AddListener(this);
  cone->SetPlayerIndex(static_cast<std::uint32_t>(player));
  record->SetVisionCone(cone);
  return cone;
}

std::uint32_t COrvaneSaveData::GetVisionState(int player) const
{
  const COrvaneNetSaveData* record = GetNetPlayer(player);
  return record != nullptr ? record->GetVisionState() : 0;
}

void COrvaneSaveData::SetVisionState(std::uint32_t state, int player)
{
  COrvaneNetSaveData* record = GetNetPlayer(player);
  if (record == nullptr) {
    return;
  }
  record->SetVisionState(state);
  if (state != 0) {
    // The record was found above, so EnsureVisionCone has one to work with. Only a non-zero state
    // makes a cone; hiding a player who has none creates nothing.
    EnsureVisionCone(player)->SetFlags(LayerPartActive);
  } else if (CEntityAnimatedViewArea* cone = ConeOf(*record)) {
    cone->ClearFlags(LayerPartActive);
  }
  if (m_reports != nullptr) {
    m_reports->SendVisionState(state, player);
  }
}

void COrvaneSaveData::AttachVisionCone(CLayerPart* part, int player)
{
  CEntityAnimatedViewArea* cone = EnsureVisionCone(player);
  if (cone == nullptr) {
    return;
  }
  // The part is set before the state, so the cone already has its target when it becomes active. A
  // null part clears the target and hides the cone.
  cone->SetWatchedPart(part);
  SetVisionState(part != nullptr ? kVisionAttached : 0, player);
}

void COrvaneSaveData::HideVisionConeOf(CLayerPart* cone)
{
  if (cone == nullptr) {
    return;
  }
  for (int player = 0; player < GetNetPlayerCount(); ++player) {
    const CEntityAnimatedViewArea* own = ConeOf(*GetNetPlayer(player));
    if (own != nullptr && (own == cone || own->GetWatchedPart() == cone)) {
      SetVisionState(0, player);
    }
  }
}

void COrvaneSaveData::RemoveVisionConesOfLayer(CLayer* layer)
{
  for (int player = 0; player < GetNetPlayerCount(); ++player) {
    COrvaneNetSaveData& record = *GetNetPlayer(player);
    CEntityAnimatedViewArea* cone = ConeOf(record);
    // A null layer matches nothing, so a cone that is in no layer is kept.
    if (cone == nullptr || layer == nullptr || cone->GetLayer() != layer) {
      continue;
    }
    // The cone leaves the layer and the record before the delete, so neither keeps a pointer to
    // freed memory.
    layer->RemovePart(cone);
    cone->RemoveListener(this);
    record.SetVisionCone(nullptr);
    delete cone;
  }
}

void COrvaneSaveData::ToggleMemberVisionCone(bool backwards, int player)
{
  CLayerGame* game = GetLayerGame();
  CLayer* layer = game != nullptr && IsPlayer(player) ? game->GetPlayerLayer(player) : nullptr;
  if (layer == nullptr) {
    return;
  }
  const std::vector<CLayerPart*> kept = WatchableInView(*game, *layer, player);
  if (kept.empty()) {
    return;
  }
  const CEntityAnimatedViewArea* cone = ConeOf(*GetNetPlayer(player));
  // Without a cone the search is for null, which the list does not hold, so index 0 is chosen, as
  // when the watched part has left the view.
  const auto watched = std::find(kept.begin(), kept.end(), cone != nullptr ? cone->GetWatchedPart() : nullptr);
  std::size_t chosen = 0;
  if (watched != kept.end()) {
    const auto at = static_cast<std::size_t>(watched - kept.begin());
    // Steps with wrap-around: of 3 parts, backwards from 0 gives (0 + 3 - 1) % 3 = 2 and forwards
    // from 2 gives 3 % 3 = 0. Adding the size first keeps the unsigned value from going below
    // zero.
    chosen = backwards ? (at + kept.size() - 1) % kept.size() : (at + 1) % kept.size();
  }
  SetVisionState(kVisionAttached, player);
  EnsureVisionCone(player)->SetWatchedPart(kept[chosen]);
  SetVisionState(kVisionAttached, player);
}
