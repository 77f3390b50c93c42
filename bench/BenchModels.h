#pragma once
// What the benchmarks' scenes are built from: the model table of the
// benchmarks that start play, the walking sequences of their models, the box
// parts of their maps, their way-points polygons and the parts scattered
// over them.

#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/WayPointsPolygon.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

// Lists a benchmark's models, then the interface markers play looks up by
// name when it starts (the project's model folder, which the program's
// start-up lists, holds them beside the game's models). Without files they
// load as nothing.
inline void ListBenchModels(std::initializer_list<const char*> models)
{
  std::vector<const char*> names(models);
  for (const char* marker : {"Interface/Selection", "Interface/Selection Weapon", "Interface/Ground Position",
                             "Interface/Bad Position Marker", "Interface/Remote Player Selection"}) {
    names.push_back(marker);
  }
  GetModelTable().SetEntries(names.data(), static_cast<int>(names.size()));
}

// A sequence of 8 rotations x 8 frames of 4 x 4 pixels. With pixels a frame,
// a walk whose frame deltas step that far along each rotation's direction
// (the first frame, a whole turn's worth); without, a sequence that stands.
inline CRotationSequence* MakeStepSequence(float pixelsPerFrame, float framesPerSecond)
{
  constexpr std::uint32_t kRotations = 8;
  constexpr std::uint32_t kFrames = 8;
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  std::vector<SIntPair> deltas;
  for (std::uint32_t r = 0; r < kRotations; ++r) {
    const double angle = 6.283185307179586 * r / kRotations;
    for (std::uint32_t f = 0; f < kFrames; ++f) {
      auto* frame = new CFrame();
      frame->Create(4, 4, 16);
      sequence->AddFrame(frame);
      const double step = pixelsPerFrame * (f == 0 ? kFrames : f);
      deltas.push_back({static_cast<std::int32_t>(std::lround(step * std::cos(angle))),
                        static_cast<std::int32_t>(std::lround(step * std::sin(angle)))});
    }
  }
  sequence->SetPropertyFromText("Num Rotations", "8", nullptr);
  sequence->SetFramesPerSecond(framesPerSecond);
  if (pixelsPerFrame > 0.0f) {
    sequence->SetDeltaPairs(deltas.data(), static_cast<std::uint32_t>(deltas.size()));
  }
  return sequence;
}

// The closed box around (x, y).
inline CPolygon2D BoxPolygon(float x, float y, float halfWidth, float halfHeight)
{
  CPolygon2D box;
  box.InsertPoint(x - halfWidth, y - halfHeight, -1);
  box.InsertPoint(x + halfWidth, y - halfHeight, -1);
  box.InsertPoint(x + halfWidth, y + halfHeight, -1);
  box.InsertPoint(x - halfWidth, y + halfHeight, -1);
  box.Close();
  return box;
}

// A part whose polygon is the box around (x, y), with the flags.
inline CFreeRangePoly* MakeBoxPart(float x, float y, float halfWidth, float halfHeight, std::uint32_t flags)
{
  auto* part = new CFreeRangePoly();
  part->ResetProperties();
  part->SetPolygon(BoxPolygon(x, y, halfWidth, halfHeight));
  part->AssignFlags(flags);
  return part;
}

// Parts of the class placed at random over the layer, one in ten inactive as
// spent or hidden parts lie; each is added to the layer and to parts.
template <class Part>
void ScatterParts(CLayer& layer, std::vector<CLayerPart*>& parts, int count, std::mt19937& random,
                  std::uniform_real_distribution<float>& place)
{
  for (int i = 0; i < count; ++i) {
    auto* part = new Part();
    part->ResetProperties();
    part->SetPosition(place(random), place(random));
    if (i % 10 == 0) {
      part->ClearFlags(LayerPartActive);
    } else {
      part->SetFlags(LayerPartActive);
    }
    layer.AddPart(part);
    parts.push_back(part);
  }
}

// Way-points polygons on a grid of columns x columns, 180 pixels wide and 260
// apart, so that the rings of neighbours meet and a path leads everywhere:
// squares, or with triangles, every other one a triangle.
inline void AddWayPointsGrid(CLayer& layer, int columns, bool withTriangles)
{
  for (int row = 0; row < columns; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float left = 100.0f + static_cast<float>(column) * 260.0f;
      const float top = 100.0f + static_cast<float>(row) * 260.0f;
      CPolygon2D shape;
      shape.InsertPoint(left, top, -1);
      shape.InsertPoint(left + 180.0f, top, -1);
      if (!withTriangles || (row + column) % 2 == 0) {
        shape.InsertPoint(left + 180.0f, top + 180.0f, -1);
      }
      shape.InsertPoint(left, top + 180.0f, -1);
      shape.Close();
      auto* polygon = new CWayPointsPolygon();
      polygon->ResetProperties();
      polygon->SetPolygon(shape);
      layer.AddPart(polygon);
    }
  }
}
