#pragma once
// CMinimapWindow: the info bar's map. Over its face it draws the current
// map's minimap picture centred on "Info Bar/Info MiniMap Map Center Pos",
// the host's points of player and enemy parts, blinking marker squares and
// the rectangle of the current view; a press or drag on the picture centres
// the view on that point. While the active map has no size (or no map is
// active) there is no view rectangle and no press is taken.

#include "ui/JImageWindow.h"

struct SMinimapMapView;

class CMinimapWindow : public CJImageWindow
{
public:
  static constexpr float kMarkerPhaseSpeed = 1.5f;
  static constexpr float kMarkerPhaseCycle = 4.0f;

  CMinimapWindow(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName);

  float GetMarkerPhase() const { return m_markerPhase; }
  void SetMarkerPhase(float phase) { m_markerPhase = phase; }

  // The marker phase grows by 1.5 a second, kept below 4.
  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  // The left button held on the picture recentres the view.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;

private:
  // Where the map picture lies in the window and its size (the window's own
  // size without a picture).
  struct SMapArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  SMapArea MapArea() const;
  void DrawPoints(CFrameInterface* target, const SMapArea& area) const;
  void DrawMarkers(CFrameInterface* target, const SMapArea& area) const;
  void DrawViewRect(CFrameInterface* target, const SMapArea& area) const;

  float m_markerPhase = 0.0f;
};

// Outlines the rectangle from (left, top) to (right, bottom), both inclusive.
void OutlineMinimapRect(CFrameInterface* target, int left, int top, int right, int bottom, const CColor& color);
