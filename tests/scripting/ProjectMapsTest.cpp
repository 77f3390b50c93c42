// The project's own maps in data/Levels (written by tools/make_maps.py) load
// with their parts, monitors, team entries and terrain over the project's
// model and textures, write back byte for byte, and survive the binary form
// of saved games. The test works on copies in a folder of its own, so the
// way-point files and caches a load writes never reach the repository.

#include "core/ObjectFileTable.h"
#include "core/ObjectPointerList.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/DefinitionLists.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/TeamInfo.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/LineEndStyles.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "sound/SoundBank.h"
#include "world/LayerGameResources.h"
#include "world/RenderablePolygon.h"
#include "world/SimpleLayerPart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path& DataFolder()
{
  static const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
  return data;
}

std::vector<std::string> ProjectMapNames()
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "Levels")) {
    if (entry.path().extension() == ".qop") {
      names.push_back(entry.path().stem().string());
    }
  }
  return names;
}

CLayerPart* FindPartNamed(CLayer& layer, const char* name)
{
  CObjectPointerList all;
  layer.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
    CLayerPart* part = all.GetPartAs<CLayerPart>(i);
    if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
      return part;
    }
  }
  return nullptr;
}

// The project's sounds by name, so that the sound entries of the sparks map's
// emitters read back as they were written.
void LoadProjectSounds()
{
  std::filesystem::create_directory_symlink(DataFolder() / "Sounds", "Sounds");
  GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
}

std::uint32_t PartCount(CLayer& layer)
{
  CObjectPointerList all;
  layer.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  return all.GetCount();
}

class ProjectMaps : public CFileTest, public testing::WithParamInterface<std::string>
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    for (const char* folder : {"Models", "Textures", "Damage Types"}) {
      std::filesystem::create_directory_symlink(DataFolder() / folder, folder);
    }
    // A copy: loading a definition writes it back in the loader's form,
    // which must not reach the project's data.
    std::filesystem::copy(DataFolder() / "Inventory", "Inventory", std::filesystem::copy_options::recursive);
    // The armory's lock and depot name item definitions, which name their
    // damage types. The other maps were written without the definitions
    // (an empty one reads back empty, where the table would write "!None").
    if (GetParam() == "Armory" || GetParam() == "Supply") {
      ASSERT_GT(LoadDamageTypeList(), 0);
      ASSERT_GT(LoadInventoryTypeList(), 0);
      ASSERT_GT(LoadInventoryDefinitions(), 0);
    }
    // The supply crate's process names its type.
    if (GetParam() == "Supply") {
      std::filesystem::create_directory_symlink(DataFolder() / "Process Types", "Process Types");
      ASSERT_EQ(LoadProcessTypes(), 2);
    }
    std::filesystem::copy(DataFolder() / "Water Warp Effects", "Water Warp Effects");
    const char* warps[] = {"Pond"};
    GetWaterWarpEffectTable().SetEntries(warps, 1);
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(DataFolder() / "Levels" / MapFile(), "Levels/" + MapFile());
    // "Trooper" is the walker of the movement maps, "Door" the door of the
    // doorway map, "Switch" the lever of the triggers map; the sparks map's
    // emitters make "Spark" and "Smoke" particles; "Footman" is the squad
    // member of the road map, whose steps are heard; "Squad Member" the
    // selectable walkers of the supply map.
    const char* models[] = {"!Unknown Model", "Marker", "Trooper", "Spark",       "Smoke",
                            "Door",           "Switch", "Footman", "Squad Member"};
    GetModelTable().SetEntries(models, 9);
    LoadProjectSounds();
    const char* textures[] = {"Sand", "Grass", "Rock", "Water"};
    m_textures.SetEntries(textures, 4);
    // The layer game's step for 16-bit screens: convert with dither.
    CFrameLoadSteps steps;
    steps.AddStep(11);
    m_textures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_textures);
    m_file = ReadFile("Levels/" + MapFile());
  }

  void TearDown() override
  {
    GetWaterWarpEffectTable().DeleteObjects();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Cache"));
    CFileTest::TearDown();
  }

  static std::string MapFile() { return GetParam() + ".qop"; }

  // The record read as the game reads a map, without the way points.
  void ReadRecord(CLayer& layer)
  {
    ObjectFromText(&layer.GetRecord(), m_file, true);
    layer.AfterLoad();
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  std::string m_file;
};

TEST_P(ProjectMaps, LoadsWithItsPartsMonitorsTeamsAndTerrain)
{
  CLayer layer;
  ReadRecord(layer);
  CLayerSaveData& record = layer.GetRecord();
  EXPECT_EQ(record.GetReadError(), nullptr);
  EXPECT_STREQ(record.GetPartialFileName(), GetParam().c_str());
  // Small enough to read at a glance; an enemy with the faction AI's twenty
  // states alone writes some 20 KB.
  EXPECT_LE(m_file.size(), (GetParam() == "Road" ? 32u : 16u) * 1024u);
  ASSERT_GE(record.GetTeamCount(), 1u);
  for (std::uint32_t i = 0; i < record.GetTeamCount(); ++i) {
    SCOPED_TRACE(record.GetTeam(i)->GetSpawnPointName());
    EXPECT_NE(FindPartNamed(layer, record.GetTeam(i)->GetSpawnPointName()), nullptr);
    EXPECT_EQ(record.GetTeam(i)->GetModelType(), 1);
  }
  for (std::uint32_t i = 0; i < record.GetMonitors().GetCount(); ++i) {
    const CLayerPart* part = record.GetMonitors().GetAt(i)->GetPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetLayer(), &layer);
  }
  CObjectPointerList all;
  layer.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_GE(all.GetCount(), 1u);
  for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
    CLayerPart* part = all.GetPartAs<CLayerPart>(i);
    if (dynamic_cast<CFreeRangePoly*>(part) != nullptr) {
      continue; // a map decoration: a polygon has no model
    }
    auto* entity = dynamic_cast<CEntityBase*>(part);
    if (entity == nullptr) {
      // Decorations with a plain position (lightning) have no model.
      EXPECT_NE(dynamic_cast<CSimpleLayerPart*>(part), nullptr) << part->GetName();
      continue;
    }
    EXPECT_NE(entity->GetModel(), nullptr) << entity->GetName();
  }
  // Every point of the ground shows one of the project's textures, and the
  // test map shows all three somewhere.
  CPlasmaTileMap* terrain = record.GetTerrain();
  ASSERT_EQ(terrain->GetTextures().GetEntryCount(), 3);
  terrain->Blend(0);
  std::set<CFrame*> shown;
  for (std::uint32_t y = 0; y < record.GetHeight(); y += 32) {
    for (std::uint32_t x = 0; x < record.GetWidth(); x += 32) {
      CFrame* texture = terrain->GetGroundTextureAt(x, y);
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->GetWidth(), CPlasmaTileMap::kTextureSize);
      shown.insert(texture);
    }
  }
  if (GetParam() == "Test") {
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_GE(record.GetMonitors().GetCount(), 2u);
  }
}

TEST_P(ProjectMaps, WritesBackByteForByte)
{
  CLayer layer;
  ReadRecord(layer);
  EXPECT_EQ(ObjectToText(&layer.GetRecord(), true), m_file);
}

// A map an editor saved with other line ends holds the same map: written
// again, it gives the file as the game wrote it.
TEST_P(ProjectMaps, EveryLineEndStyleReadsTheSameMap)
{
  for (const SLineEndStyle& style : AllLineEndStyles()) {
    SCOPED_TRACE(style.title);
    CLayer layer;
    ObjectFromText(&layer.GetRecord(), WithLineEnds(m_file, style), true);
    layer.AfterLoad();
    EXPECT_EQ(layer.GetRecord().GetReadError(), nullptr);
    EXPECT_EQ(ObjectToText(&layer.GetRecord(), true), m_file);
  }
}

TEST_P(ProjectMaps, RoundTripsInTheBinaryForm)
{
  CLayer layer;
  ReadRecord(layer);
  const std::string bytes = ObjectToBinary(&layer.GetRecord(), true);
  CLayer copy;
  ASSERT_TRUE(ObjectFromBinary(&copy.GetRecord(), bytes, true));
  copy.AfterLoad();
  EXPECT_EQ(copy.GetRecord().GetReadError(), nullptr);
  EXPECT_EQ(PartCount(copy), PartCount(layer));
  EXPECT_EQ(ObjectToBinary(&copy.GetRecord(), true), bytes);
  EXPECT_EQ(ObjectToText(&copy.GetRecord(), true), m_file);
}

TEST_P(ProjectMaps, LoadsThroughTheLayerWithItsWayPoints)
{
  CFrame backBuffer;
  backBuffer.Create(640, 480, 16);
  CLayer layer(&backBuffer);
  layer.SetPartialFileName(MapFile().c_str());
  CTextObjectFile file;
  ASSERT_TRUE(file.Open(("Levels/" + MapFile()).c_str(), kOpenRead, false));
  EXPECT_TRUE(layer.LoadFromText(file));
  file.Close();
  EXPECT_TRUE(std::filesystem::exists("Levels/" + GetParam() + ".way"));
  EXPECT_GE(PartCount(layer), 1u);
  EXPECT_EQ(layer.GetRecord().GetMonitors().GetCount() > 0, GetParam() == "Test");
}

// The demonstration map draws headless: every polygon of a fixed kind is
// baked into the view's tiles, and the pond ripples over them.
TEST_P(ProjectMaps, DrawsHeadlessWithItsDecorations)
{
  // The demonstration map is drawn whole, so every decoration is in view.
  const bool whole = GetParam() == "Demo";
  CFrame backBuffer;
  backBuffer.Create(whole ? 960 : 640, whole ? 896 : 480, 16);
  backBuffer.FillBytes(0xAB);
  CLayer layer(&backBuffer);
  layer.SetPartialFileName(MapFile().c_str());
  CTextObjectFile file;
  ASSERT_TRUE(file.Open(("Levels/" + MapFile()).c_str(), kOpenRead, false));
  ASSERT_TRUE(layer.LoadFromText(file));
  file.Close();
  ASSERT_TRUE(layer.DrawView(nullptr));
  if (GetParam() != "Demo") {
    return;
  }
  auto* black = dynamic_cast<CRenderablePolygon*>(FindPartNamed(layer, "Black Polygon"));
  auto* pond = dynamic_cast<CRenderablePolygon*>(FindPartNamed(layer, "Pond"));
  ASSERT_NE(black, nullptr);
  ASSERT_NE(pond, nullptr);
  EXPECT_NE(black->GetFlags() & LayerPartStationary, 0u);
  EXPECT_EQ(pond->GetFlags() & LayerPartStationary, 0u);
  const CRect& bounds = black->GetPolygon().GetBounds();
  const int x = (bounds.left + bounds.right) / 2;
  const int y = (bounds.top + bounds.bottom) / 2;
  EXPECT_EQ(*reinterpret_cast<const std::uint16_t*>(backBuffer.GetPixelAddress(x, y)), 0);
  std::set<std::uint16_t> pondColours;
  const CRect& pondBounds = pond->GetPolygon().GetBounds();
  for (int dx = -20; dx <= 20; dx += 4) {
    const int px = (pondBounds.left + pondBounds.right) / 2 + dx;
    pondColours.insert(*reinterpret_cast<const std::uint16_t*>(
        backBuffer.GetPixelAddress(px, (pondBounds.top + pondBounds.bottom) / 2)));
  }
  EXPECT_GT(pondColours.size(), 1u) << "the pond shows its water";
}

INSTANTIATE_TEST_SUITE_P(EveryMap, ProjectMaps, testing::ValuesIn(ProjectMapNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
