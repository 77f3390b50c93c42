// Every part placed on the project's maps shows: loaded by the game from its
// data, each part's own draw items, drawn over a plain grey ground, change
// pixels. Way-point areas and patrol paths only guide walkers and are never
// drawn; a trigger's area is shown by the drawn mat of its outline.

#include "kit/game/GameDataCopy.h"

#include "core/ObjectPointerList.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/Polygon2D.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointsPolygon.h"
#include "world/RenderablePolygon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr std::uint8_t kShippedMapGround = 0x84;

// The maps of the data folder as the game names them: their path under
// "Levels/" without the extension.
std::vector<std::string> ShippedMapNames()
{
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator("Data/Levels")) {
    if (entry.is_regular_file() && entry.path().extension() == ".qop") {
      names.push_back(fs::relative(entry.path(), "Data/Levels").replace_extension().generic_string());
    }
  }
  return names;
}

std::vector<CLayerPart*> ShippedMapPartsOf(CLayer& layer)
{
  CObjectPointerList list;
  layer.GetGrid()->Query(list, nullptr, ShapeKindFullBounds, 0, 0, 0);
  std::vector<CLayerPart*> parts;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    parts.push_back(list.GetPartAs<CLayerPart>(i));
  }
  return parts;
}

// A polygon that only guides walkers: a way-point area, or a path that is
// neither in anybody's way nor active.
bool GuidesWalkersOnly(const CLayerPart& part)
{
  if (dynamic_cast<const CWayPointsPolygon*>(&part) != nullptr) {
    return true;
  }
  return part.GetClassInfo() == CFreeRangePoly::GetStaticClassInfo() &&
         (part.GetFlags() & (LayerPartCollideable | LayerPartActive)) == 0;
}

std::string ShippedOutlineOf(const CFreeRangePoly& polygon)
{
  std::string text;
  const CPolygon2D& points = polygon.GetPolygon();
  for (std::uint32_t i = 0; i < points.GetPointCount(); ++i) {
    text += std::to_string(points.GetPoint(i).x) + "," + std::to_string(points.GetPoint(i).y) + " ";
  }
  return text;
}

bool IsShippedTriggerArea(const CLayerPart& part)
{
  return part.GetClassInfo() == CFreeRangePoly::GetStaticClassInfo() && (part.GetFlags() & LayerPartActive) != 0;
}

// The pixels the part's own draw items change on a grey ground as large as the map.
int PixelsDrawnBy(CLayerPart& part, CLayer& layer)
{
  const int width = static_cast<int>(layer.GetRecord().GetWidth());
  const int height = static_cast<int>(layer.GetRecord().GetHeight());
  CFrame frame;
  frame.Create(width, height, 16);
  std::memset(frame.GetPixelData(), kShippedMapGround, static_cast<std::size_t>(frame.GetPitch()) * height);
  CEntityBase::ResetDrawItemPool();
  CSortedPartList ground;
  CSortedPartList sorted;
  int extra[3] = {0, 0, 0};
  part.Draw(&ground, &sorted, CRect(0, 0, width, height), 0, extra);
  for (CSortedPartList* list : {&ground, &sorted}) {
    for (CDrawItem* item : *list) {
      item->Draw(&frame);
    }
  }
  int changed = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = frame.GetPixelData() + static_cast<std::size_t>(y) * frame.GetPitch();
    for (int x = 0; x < width * 2; x += 2) {
      changed += row[x] != kShippedMapGround || row[x + 1] != kShippedMapGround ? 1 : 0;
    }
  }
  return changed;
}

TEST(ShippedMapsDrawnTest, EveryPlacedPartOfEveryMapShows)
{
  CGameDataCopy data("tavrel-maps-drawn-");
  auto game = std::make_unique<COrvane>(nullptr);
  game->Preload(nullptr);
  const std::vector<std::string> maps = ShippedMapNames();
  ASSERT_GE(maps.size(), 2u);
  for (const std::string& name : maps) {
    SCOPED_TRACE(name);
    std::unique_ptr<CLayer> layer(game->LoadLayer(name.c_str(), nullptr));
    ASSERT_NE(layer, nullptr);
    const std::vector<CLayerPart*> parts = ShippedMapPartsOf(*layer);
    std::set<std::string> drawnOutlines;
    std::vector<CLayerPart*> triggers;
    for (CLayerPart* part : parts) {
      if (GuidesWalkersOnly(*part)) {
        continue;
      }
      if (IsShippedTriggerArea(*part)) {
        triggers.push_back(part);
        continue;
      }
      EXPECT_NE(part->GetFlags() & LayerPartVisible, 0u) << part->GetName() << " is hidden";
      EXPECT_GT(PixelsDrawnBy(*part, *layer), 0) << part->GetName() << " draws nothing";
      if (auto* polygon = dynamic_cast<CRenderablePolygon*>(part)) {
        drawnOutlines.insert(ShippedOutlineOf(*polygon));
      }
    }
    for (CLayerPart* trigger : triggers) {
      const std::string outline = ShippedOutlineOf(*static_cast<CFreeRangePoly*>(trigger));
      EXPECT_EQ(drawnOutlines.count(outline), 1u)
          << trigger->GetName() << " is not shown by a drawn polygon of its outline";
    }
  }
  game.reset();
}

} // namespace
