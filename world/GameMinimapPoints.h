#pragma once
// CGameMinimapPoints: the game's minimap markers the map scripts' points of
// interest go to. The game's minimap implements it and the game registers it
// with the layer game (CLayerGame::SetRoleInterfaces); without one a point
// is marked nowhere.

class CLayer;
struct SFloatPair;

class CGameMinimapPoints
{
public:
  virtual ~CGameMinimapPoints() = default;
  // A point of interest of the layer; a point already marked is marked once.
  virtual void AddPointOfInterest(const SFloatPair& point, CLayer* layer) = 0;
  virtual void RemovePointOfInterest(const SFloatPair& point, CLayer* layer) = 0;
};
