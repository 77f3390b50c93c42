// ".way" files: the bytes as the way points of a map, loaded as the layer
// loads them (a file it refuses is rebuilt from the map), then way points are
// looked up, added and removed.

#include "FuzzHarness.h"
#include "kit/core/ObjectTestHelpers.h"

#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointsPolygon.h"

namespace
{

// A 1024 x 1024 layer with one way-points box, as the game's maps have.
void MakeLayer(CLayer& layer)
{
  layer.GetRecord().SetSize(1024, 1024);
  layer.GetRecord().GetParts().SetSize(1024, 1024);
  CPolygon2D box;
  for (const auto& [x, y] : {std::pair{100.0f, 100.0f}, {300.0f, 100.0f}, {300.0f, 250.0f}, {100.0f, 250.0f}}) {
    box.InsertPoint(x, y, -1);
  }
  box.Close();
  auto* polygon = new CWayPointsPolygon();
  polygon->ResetProperties();
  polygon->SetPolygon(box);
  layer.AddPart(polygon);
}

std::vector<std::string> WaySeeds()
{
  CLayer layer;
  MakeLayer(layer);
  CWayPointMap map;
  map.Build(&layer, 10.0f, 15.0f, 29.85f, 79.6f, 5.0f);
  return {ObjectToBinary(&map)};
}

} // namespace

TAVREL_FUZZ_TARGET(way, &WaySeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Levels/Fuzz.way", bytes);
  CLayer layer;
  MakeLayer(layer);
  layer.SetPartialFileName("Fuzz");
  layer.LoadWayPoints();
  CWayPointMap* map = layer.GetRecord().GetPathData();
  if (map == nullptr) {
    return;
  }
  map->FindWayPointAt({100, 100});
  const std::uint32_t added = map->AddWayPoint({200, 180});
  (void)added;
  map->RemoveWayPointAt({200, 180});
}
