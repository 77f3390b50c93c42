#pragma once
// The minimap, as one role of the game object: the points of interest of
// each map, sent to every player as markers once after each change of them
// or of the player's map, and the character and enemy points the host last
// sent this machine, which the minimap window draws. COrvane owns it and
// registers it with the layer game, which hands the map scripts' points on
// to it (CGameMinimapPoints).

#include "core/ScalarProperties.h"
#include "world/GameMinimapPoints.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CLayer;
class COrvane;

class COrvaneMinimap : public CGameMinimapPoints
{
public:
  explicit COrvaneMinimap(COrvane& game) : m_game(game) {}
  COrvaneMinimap(const COrvaneMinimap&) = delete;
  COrvaneMinimap& operator=(const COrvaneMinimap&) = delete;

  // The points of interest of each layer: a point already there is not added
  // again. A change marks the markers of every player viewing the layer to
  // be sent again.
  void AddPointOfInterest(const SFloatPair& point, CLayer* layer) override;
  void RemovePointOfInterest(const SFloatPair& point, CLayer* layer) override;
  const std::vector<SFloatPair>& GetPointsOfInterest(int layerIndex) const;
  // A new game or a loaded one starts with no points of interest.
  void ClearPointsOfInterest() { m_pointsOfInterest.clear(); }
  // The markers of the player's map (every player's for -1), two bytes each,
  // once after every change of them or of the player's map: the host's own
  // player's straight to its minimap, another player's in a message.
  void SendMinimapPoints(int player);

  // The points the local minimap shows, three bytes each, as the host last
  // sent them; the minimap window draws them (CMinimapGame,
  // interface/OrvaneMinimapView.cpp).
  const std::vector<std::uint8_t>& GetMinimapPoints() const { return m_minimapPoints; }
  void SetMinimapPoints(const std::uint8_t* bytes, std::size_t count) { m_minimapPoints.assign(bytes, bytes + count); }

private:
  void MarkMinimapMarkersChanged(int layerIndex);

  COrvane& m_game;
  std::vector<std::vector<SFloatPair>> m_pointsOfInterest;
  std::vector<std::uint8_t> m_minimapPoints;
};
