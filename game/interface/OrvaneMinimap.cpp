// The game's minimap: the points of interest of each layer, and the points
// of characters and enemies that the minimap cache sends to each player with
// its view.

#include "game/interface/OrvaneMinimap.h"

#include "game/Orvane.h"

#include "game/interface/MinimapMarkerPacking.h"
#include "game/messages/MinimapMarkersMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/MinimapPointsMessage.h"
#include "world/MinimapCache.h"

#include <algorithm>

namespace
{

// Points received or copied locally belong to the game being served: two
// games may run in one process (a host and its client over the loopback).
void StoreInServedGame(const std::uint8_t* bytes, std::size_t count)
{
  if (auto* game = dynamic_cast<COrvane*>(GetLayerGame())) {
    game->GetRoles().GetMinimap().SetMinimapPoints(bytes, count);
  }
}

const bool kMinimapReceiverRegistered = (CMinimapPointsMessage::SetReceiver(&StoreInServedGame), true);

} // namespace

void COrvaneMinimap::AddPointOfInterest(const SFloatPair& point, CLayer* layer)
{
  const int index = m_game.GetLayerIndex(layer);
  if (index < 0) {
    return;
  }
  if (m_pointsOfInterest.size() <= static_cast<std::size_t>(index)) {
    m_pointsOfInterest.resize(static_cast<std::size_t>(index) + 1);
  }
  auto& points = m_pointsOfInterest[static_cast<std::size_t>(index)];
  const auto same = [&](const SFloatPair& p) { return p.x == point.x && p.y == point.y; };
  if (std::find_if(points.begin(), points.end(), same) != points.end()) {
    return;
  }
  points.push_back(point);
  MarkMinimapMarkersChanged(index);
}

void COrvaneMinimap::RemovePointOfInterest(const SFloatPair& point, CLayer* layer)
{
  const int index = m_game.GetLayerIndex(layer);
  if (index < 0 || static_cast<std::size_t>(index) >= m_pointsOfInterest.size()) {
    return;
  }
  auto& points = m_pointsOfInterest[static_cast<std::size_t>(index)];
  const auto found =
      std::find_if(points.begin(), points.end(), [&](const SFloatPair& p) { return p.x == point.x && p.y == point.y; });
  if (found != points.end()) {
    points.erase(found);
    MarkMinimapMarkersChanged(index);
  }
}

void COrvaneMinimap::MarkMinimapMarkersChanged(int layerIndex)
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(i);
    if (record != nullptr && table->GetAt(i)->layerIndex == layerIndex) {
      record->minimapMarkersSentLayer = -1;
    }
  }
}

void COrvaneMinimap::SendMinimapPoints(int player)
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  if (player < 0) {
    for (int i = 0; i < table->GetCount(); ++i) {
      SendMinimapPoints(i);
    }
    return;
  }
  CPlayerViewRecord* view = table->GetAt(player);
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (view == nullptr || record == nullptr) {
    return;
  }
  const int index = view->layerIndex;
  CLayer* layer = m_game.GetLayerAt(index);
  if (index < 0 || static_cast<std::size_t>(index) >= m_pointsOfInterest.size() || layer == nullptr ||
      record->minimapMarkersSentLayer == index) {
    return;
  }
  // Removing the last marker sends nothing: the player keeps the markers it
  // was last sent.
  std::vector<std::uint8_t> bytes;
  PackMinimapMarkers(m_pointsOfInterest[static_cast<std::size_t>(index)], layer->GetRecord().GetWidth(),
                     layer->GetRecord().GetHeight(), bytes);
  if (!bytes.empty() && player == 0) {
    // The host's own player: this game's marker buffer, whichever game the
    // process serves at the moment.
    m_game.GetRoles().GetNetMessages().GetReportState().minimapMarkers = bytes;
  } else if (!bytes.empty()) {
    CMinimapMarkersMessage::GetInstance().Write(view->hostToPlayer, bytes.data(), bytes.size());
  }
  record->minimapMarkersSentLayer = index;
}

const std::vector<SFloatPair>& COrvaneMinimap::GetPointsOfInterest(int layerIndex) const
{
  static const std::vector<SFloatPair> kNone;
  if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= m_pointsOfInterest.size()) {
    return kNone;
  }
  return m_pointsOfInterest[static_cast<std::size_t>(layerIndex)];
}
