#pragma once
// CWayPointsPolygon: an area whose outline the way-point map lays its rings
// of way points along (registered "CWayPointsPolygon", version 2). Designers
// draw these instead of placing way points. In play the polygon is
// stationary scenery: inactive, not collidable, never drawn, blocking
// nothing; one that is ever updated removes itself from its layer.
// "Insertion Priority" is its only flagged setting: primary polygons get
// their way points before secondary ones.

#include "kernel/map/FreeRangePoly.h"

class CWayPointsPolygon : public CFreeRangePoly
{
  DECLARE_PERSISTENT(CWayPointsPolygon)
public:
  enum EInsertionPriority : std::uint32_t {
    InsertionPrimary = 0,
    InsertionSecondary = 1,
  };
  // The flags a way-points polygon never has in play.
  static constexpr std::uint32_t kFlagsOff = LayerPartActive | LayerPartHasHitPoints | LayerPartTriesToCollide |
                                             LayerPartCollideable | LayerPartMarkedForDeletion;

  void ResetProperties() override;
  void Update(float step) override;
  void SetFlagsOff() { ClearFlags(kFlagsOff); }

  std::uint32_t GetInsertionPriority() const { return m_insertionPriority; }
  void SetInsertionPriority(std::uint32_t priority) { m_insertionPriority = priority; }

private:
  std::uint32_t m_insertionPriority = InsertionSecondary;
};
