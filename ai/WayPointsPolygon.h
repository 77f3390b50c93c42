#pragma once
// CWayPointsPolygon: an area of a map's way-point graph (registered
// "CWayPointsPolygon", version 2): a free-range polygon that every machine
// loads with the map and that, in play, is stationary scenery: never
// updated, never drawn, blocking nothing. A first version: its
// "Insertion Priority", its reset and its update (the part removes itself)
// come with the way-point maps.

#include "world/FreeRangePoly.h"

class CWayPointsPolygon : public CFreeRangePoly
{
  DECLARE_PERSISTENT(CWayPointsPolygon)
public:
  // The flags a way-points polygon never has in play.
  static constexpr std::uint32_t kFlagsOff = LayerPartActive | LayerPartHasHitPoints | LayerPartTriesToCollide |
                                             LayerPartCollideable | LayerPartMarkedForDeletion;

  void SetFlagsOff() { ClearFlags(kFlagsOff); }
};
