// The live game state's alerts and vision cones: each player's alert, and
// each player's cone entity, made on first use, attached to the part it
// watches and shown or hidden by the player's vision state.

#include "missions/OrvaneAlertsAndVision.h"

#include "ai/faction/VraskAI.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/EntityCharacter.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/SortList2D.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <vector>

namespace
{
// Stored when a cone is given a part to watch. SetVisionState only tells zero from non-zero, so
// this value matters to whoever reads the state or is sent it, not to whether the cone shows.
constexpr std::uint32_t kVisionAttached = 2;

CEntityAnimatedViewArea* ConeOf(const COrvaneNetSaveData& record)
{
  // The record holds its cone as a plain persistent object, so the cast yields null both for an
  // empty record and for an object of another class.
  return dynamic_cast<CEntityAnimatedViewArea*>(record.GetVisionCone());
}

// The parts of the layer in the player's view whose state machine may be
// watched: a skeleton AI, and no faction AI unless the part is an enemy.
std::vector<CLayerPart*> WatchableInView(CLayerGame& game, CLayer& layer, int player)
{
  std::vector<CLayerPart*> kept;
  const CPlayerViewRecord* view = game.GetPlayerViewTable()->GetAt(player);
  // Without a view record there is no rectangle to search, and without a grid nothing to search
  // in; both give an empty list, which the caller takes as nothing to switch to.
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
    // A part with both AIs is kept only if its flags share a bit with the enemy mask; a part with
    // the skeleton AI alone is kept whatever its flags.
    if (part->FindAI(CVraskAI::GetStaticClassInfo(), false) == nullptr || (part->GetFlags() & enemy) != 0) {
      kept.push_back(part);
    }
  }
  return kept;
}
} // namespace

CEntityCharacter* COrvaneAlertsAndVision::GetCurrentAlert(int player) const
{
  const COrvaneNetSaveData* record = m_state.GetNetPlayer(player);
  return record != nullptr ? dynamic_cast<CEntityCharacter*>(record->GetCurAlert()) : nullptr;
}

void COrvaneAlertsAndVision::SetCurrentAlert(CEntityCharacter* character, int player)
{
  // Each record goes through SetAlertOf on its own, so a character shown to three players is
  // listened to three times, once for each record that must later be cleared.
  if (player == -1) {
    for (int each = 0; each < m_state.GetNetPlayerCount(); ++each) {
      SetAlertOf(*m_state.GetNetPlayer(each), character);
    }
  } else if (m_state.IsPlayer(player)) {
    SetAlertOf(*m_state.GetNetPlayer(player), character);
  }
}

void COrvaneAlertsAndVision::SetAlertOf(COrvaneNetSaveData& record, CEntityCharacter* character)
{
  // One listening per record that holds the character: each "Died" or
  // "Delete" it sends clears one record.
  StopListeningTo(record.GetCurAlert(), &m_state);
  // The old alert is read and let go before this line overwrites it, since the record holds the
  // pointer needed to stop listening. Setting the same character again takes one listening off and
  // puts one on, so the count stays right.
  record.SetCurAlert(character);
  ListenTo(character, &m_state);
}

// Clears one reference per call and stops at the first match, a player's alert being tested before
// that player's cone. A character that is the alert of two players therefore needs two calls,
// which matches the one listening per record set up by SetAlertOf. Without stopListening the
// sender is only compared by address.
bool COrvaneAlertsAndVision::ForgetAlertOrCone(CPersistentObject* sender, bool stopListening)
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
    if (record.GetCurAlert() == sender) {
      if (stopListening) {
        StopListeningTo(sender, &m_state);
      }
      record.SetCurAlert(nullptr);
      return true;
    }
    if (record.GetVisionCone() == sender) {
      if (stopListening) {
        StopListeningTo(sender, &m_state);
      }
      // Only the pointer goes; the stored vision state stays as it was, and the next non-zero
      // SetVisionState makes a new cone.
      record.SetVisionCone(nullptr);
      return true;
    }
  }
  return false;
}

CEntityAnimatedViewArea* COrvaneAlertsAndVision::EnsureVisionCone(int player)
{
  COrvaneNetSaveData* record = m_state.GetNetPlayer(player);
  if (record == nullptr) {
    return nullptr;
  }
  if (CEntityAnimatedViewArea* cone = ConeOf(*record)) {
    return cone;
  }
  // The record refers to the cone from here on, and Release or RemoveVisionConesOfLayer deletes
  // it.
  auto* cone = new CEntityAnimatedViewArea;
  cone->ResetProperties();
  // Cleared after the reset so that the defaults cannot bring the flags back. Without Active the
  // cone stays hidden until SetVisionState sets it.
  cone->ClearFlags(LayerPartStationary | LayerPartActive);
  // This lets ForgetAlertOrCone clear the record when the cone is the sender.
  cone->AddListener(&m_state);
  cone->SetPlayerIndex(static_cast<std::uint32_t>(player));
  record->SetVisionCone(cone);
  return cone;
}

std::uint32_t COrvaneAlertsAndVision::GetVisionState(int player) const
{
  const COrvaneNetSaveData* record = m_state.GetNetPlayer(player);
  return record != nullptr ? record->GetVisionState() : 0;
}

void COrvaneAlertsAndVision::SetVisionState(std::uint32_t state, int player)
{
  COrvaneNetSaveData* record = m_state.GetNetPlayer(player);
  if (record == nullptr) {
    return;
  }
  record->SetVisionState(state);
  if (state != 0) {
    // The record was found above, so EnsureVisionCone has a player to work with and its result is
    // used without a null check.
    EnsureVisionCone(player)->SetFlags(LayerPartActive);
  } else if (CEntityAnimatedViewArea* cone = ConeOf(*record)) {
    cone->ClearFlags(LayerPartActive);
  }
  if (m_state.GetPlayerReports() != nullptr) {
    m_state.GetPlayerReports()->SendVisionState(state, player);
  }
}

void COrvaneAlertsAndVision::AttachVisionCone(CLayerPart* part, int player)
{
  CEntityAnimatedViewArea* cone = EnsureVisionCone(player);
  if (cone == nullptr) {
    return;
  }
  // The part is set before the state, so that the cone already watches it when it is shown and the
  // player is told. A null part still makes a missing cone, which then stays hidden.
  cone->SetWatchedPart(part);
  SetVisionState(part != nullptr ? kVisionAttached : 0, player);
}

void COrvaneAlertsAndVision::HideVisionConeOf(CLayerPart* cone)
{
  // A null must not reach the loop, where it would equal the watched part of each cone that
  // watches nothing and switch those players' vision off.
  if (cone == nullptr) {
    return;
  }
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    const CEntityAnimatedViewArea* own = ConeOf(*m_state.GetNetPlayer(player));
    if (own != nullptr && (own == cone || own->GetWatchedPart() == cone)) {
      SetVisionState(0, player);
    }
  }
}

void COrvaneAlertsAndVision::RemoveVisionConesOfLayer(CLayer* layer)
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
    CEntityAnimatedViewArea* cone = ConeOf(record);
    if (cone == nullptr || layer == nullptr || cone->GetLayer() != layer) {
      continue;
    }
    // The cone leaves the layer, loses its listener and is dropped from the record before it is
    // deleted, so neither the layer nor the record is left pointing at freed memory and the
    // deletion is not reported back to the live state.
    layer->RemovePart(cone);
    cone->RemoveListener(&m_state);
    record.SetVisionCone(nullptr);
    delete cone;
  }
}

void COrvaneAlertsAndVision::ToggleMemberVisionCone(bool backwards, int player)
{
  CLayerGame* game = GetLayerGame();
  // The player check also covers the record that is dereferenced further down.
  CLayer* layer = game != nullptr && m_state.IsPlayer(player) ? game->GetPlayerLayer(player) : nullptr;
  if (layer == nullptr) {
    return;
  }
  const std::vector<CLayerPart*> kept = WatchableInView(*game, *layer, player);
  if (kept.empty()) {
    return;
  }
  const CEntityAnimatedViewArea* cone = ConeOf(*m_state.GetNetPlayer(player));
  // Without a cone the search is for null, which the list never holds, so the choice stays at the
  // first entry.
  const auto watched = std::find(kept.begin(), kept.end(), cone != nullptr ? cone->GetWatchedPart() : nullptr);
  std::size_t chosen = 0;
  if (watched != kept.end()) {
    const auto at = static_cast<std::size_t>(watched - kept.begin());
    // Adding the size before taking one off keeps the unsigned index from going below zero. With
    // three parts, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going on from 2 gives 0.
    chosen = backwards ? (at + kept.size() - 1) % kept.size() : (at + 1) % kept.size();
  }
  SetVisionState(kVisionAttached, player);
  EnsureVisionCone(player)->SetWatchedPart(kept[chosen]);
  SetVisionState(kVisionAttached, player);
}

// Touches the alerts only; the cones and vision states of the players stay as they are.
void COrvaneAlertsAndVision::ForgetAlerts()
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
    if (CPersistentObject* alert = record.GetCurAlert()) {
      StopListeningTo(alert, &m_state);
      record.SetCurAlert(nullptr);
    }
  }
}

void COrvaneAlertsAndVision::Release(COrvaneNetSaveData& record)
{
  if (CPersistentObject* cone = record.GetVisionCone()) {
    StopListeningTo(cone, &m_state);
    // Listening has ended and the record is empty before the cone is taken apart, so nothing
    // reaches it through the record any more.
    record.SetVisionCone(nullptr);
    if (auto* part = dynamic_cast<CLayerPart*>(cone)) {
      if (CLayer* layer = part->GetLayer()) {
        layer->RemovePart(part);
      }
    }
    // The cone belongs to the record and is deleted with it, whereas the alert below is a
    // character that is merely let go.
    delete cone;
  }
  if (CPersistentObject* alert = record.GetCurAlert()) {
    StopListeningTo(alert, &m_state);
    record.SetCurAlert(nullptr);
  }
}

// Adds one listening per alert and per cone without taking any off first, so it must run only when
// the live state is not yet listening to them; a second run would double the count that SetAlertOf
// and ForgetAlertOrCone rely on.
void COrvaneAlertsAndVision::ListenAgain()
{
  for (int player = 0; player < m_state.GetNetPlayerCount(); ++player) {
    const COrvaneNetSaveData& record = *m_state.GetNetPlayer(player);
    ListenTo(record.GetCurAlert(), &m_state);
    ListenTo(record.GetVisionCone(), &m_state);
  }
}
