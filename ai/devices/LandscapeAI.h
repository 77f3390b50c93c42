#pragma once
// CLandscapeAI: reshapes the terrain around its part during play. Each update
// moves the corner elevations of an oval or rectangular area, centred on the
// part, toward a target elevation at a rate in units per second (the fraction
// of a unit is carried to the next update), which changes the textures shown
// there. It stops itself by setting its rate to 0, a persistent property, so
// a saved game keeps a stopped AI stopped.

#include "kernel/LayerPartAI.h"

#include <cstdint>

class CPlasmaTileMap;

class CLandscapeAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CLandscapeAI)
public:
  enum EShape { ShapeOval = 0, ShapeRectangle = 1 };
  enum EStopWhen { StopWhenAnyPointReachesTarget = 0, StopWhenAllPointsReachTarget = 1, StopWhenNever = 2 };

  // Keeps the owner updated out of view: it monitors its own area.
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  float GetChangeRate() const { return m_changeRate; }
  float GetLeftoverError() const { return m_leftoverError; }

private:
  // The corner range of one axis around the centre; an area that starts
  // before the map's edge starts at corner 0.
  static void CornerRange(const CPlasmaTileMap& terrain, int centre, std::uint32_t size, int& first, int& last);
  bool TakesPart(int column, int row, int x, int y) const;
  // Moves one corner by the step toward the target; true when it was moved.
  bool StepCorner(CPlasmaTileMap& terrain, int column, int row, int step);

  std::uint32_t m_width = 32;
  std::uint32_t m_height = 32;
  float m_changeRate = 40.0f;
  std::uint32_t m_targetElevation = 127;
  float m_leftoverError = 0.0f;
  std::int32_t m_shape = ShapeRectangle;
  std::int32_t m_stopWhen = StopWhenAnyPointReachesTarget;
  std::uint32_t m_upperLimit = 255;
  std::uint32_t m_lowerLimit = 0;
};
