#pragma once
// CClickTracker: the presses and releases of one mouse button of one player
// on the play field, turned into clicks, double clicks and drags with a
// rectangle in map coordinates. The game keeps one per button and player.
//
// A tracker runs: idle, ButtonDown (held), any number of UpdateDrag calls
// (held, perhaps dragging), ButtonUp (idle, clicked or not); DoubleClick may
// come instead of a second ButtonDown after the first release. Clicked and
// double-clicked stay until ClearClicks.

#include "graphics/Rect.h"
#include "ui/UiPoint.h"

#include <cstdint>

class CClickTracker
{
public:
  // A release less than this far (squared pixels) from its press is a click.
  static constexpr int kClickDistanceSquared = 16;
  // Held longer than this (milliseconds), a press is a drag.
  static constexpr std::uint32_t kDragDelay = 250;
  // Moved further than this in x or in y (map pixels), a press is a drag.
  static constexpr int kDragDistance = 4;

  virtual ~CClickTracker() = default;

  // Points are screen points; the player's view gives the map points.
  bool ButtonDown(SUiPoint point, int player);
  // True when the release makes a click.
  bool ButtonUp(SUiPoint point);
  bool DoubleClick(SUiPoint point);
  // On every pointer move; answers whether the press has become a drag.
  bool UpdateDrag(SUiPoint point, int player);
  // The map rectangle between the press and the current point, normalised.
  void GetDragRect(CRect& rect) const;
  bool IsDragging() const { return m_dragging; }
  bool IsClicked() const { return m_clicked; }
  bool IsDoubleClicked() const { return m_doubleClicked; }
  bool IsHeld() const { return m_held; }
  void ClearClicks();

  SUiPoint GetClickPoint() const { return m_clickPoint; }
  // The press point; after a release, the press point minus the release point.
  SUiPoint GetPressPoint() const { return m_pressPoint; }
  SUiPoint GetPressMapPoint() const { return m_pressMapPoint; }
  SUiPoint GetMapPoint() const { return m_mapPoint; }

private:
  bool m_clicked = false;
  bool m_doubleClicked = false;
  SUiPoint m_pressPoint;
  SUiPoint m_clickPoint;
  SUiPoint m_pressMapPoint;
  SUiPoint m_mapPoint;
  bool m_dragging = false;
  bool m_held = false;
  std::uint32_t m_pressTime = 0;
};

// How a screen point becomes a map point of a player's view: the layer game,
// a later folder, registers it. Without one, map points are screen points.
using MapPointConverter = SUiPoint (*)(SUiPoint screen, int player);
void SetMapPointConverter(MapPointConverter converter);
MapPointConverter GetMapPointConverter();
SUiPoint ScreenToMapPoint(SUiPoint screen, int player);
