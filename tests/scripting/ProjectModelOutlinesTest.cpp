// The outlines of the project's own models (written by tools/make_sprites.py
// and the map tools): each one is listed closed, its last point repeating
// its first, because only listed points are joined. A sight line then meets
// the model from every side, also one at exactly the level of its centre,
// which an outline without its closing edge lets through from the west.

#include "kit/TestPaths.h"
#include "kit/kernel/SweepTestParts.h"

#include "core/ClassRegistry.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path& DataFolder()
{
  static const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
  return data;
}

// Whether the model's default entity, when it has one, is of a class this
// suite knows: the roster's body model makes the game's own squad member.
bool MakesAKnownEntity(const std::filesystem::path& folder)
{
  std::ifstream properties(folder / "Properties.txt");
  const std::string key = "Default Entity=";
  std::string line;
  while (std::getline(properties, line)) {
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
      continue;
    }
    std::string name = line.substr(at + key.size());
    name.erase(name.find_last_not_of("\r") + 1);
    return name.empty() || CClassRegistry::Get().FindClass(name.c_str()) != nullptr;
  }
  return true;
}

// Every model folder of the project that this suite can load, sorted, after
// the table's entry 0.
std::vector<std::string> ModelTableNames()
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "Models")) {
    if (entry.is_directory() && MakesAKnownEntity(entry.path())) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), "!Unknown Model");
  return names;
}

class ProjectModelOutlines : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    for (const char* folder : {"Models", "Sounds"}) {
      std::filesystem::create_directory_symlink(DataFolder() / folder, folder);
    }
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    m_names = ModelTableNames();
    for (const std::string& name : m_names) {
      m_entries.push_back(name.c_str());
    }
    GetModelTable().SetEntries(m_entries.data(), static_cast<int>(m_entries.size()));
    m_record.SetSize(640, 480);
    ASSERT_TRUE(m_record.GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    CFileTest::TearDown();
  }

  CScreenDepthScope m_screen{16};
  std::vector<std::string> m_names;
  std::vector<const char*> m_entries;
  CLayer m_layer;
  CLayerSaveData& m_record = m_layer.GetRecord();
};

TEST_F(ProjectModelOutlines, EveryOutlineIsClosedAndMetBySightLinesFromEverySide)
{
  int outlines = 0;
  for (int index = 1; index < static_cast<int>(m_names.size()); ++index) {
    SCOPED_TRACE(m_names[static_cast<std::size_t>(index)]);
    CModel* model = GetModelTable().GetModel(index);
    ASSERT_NE(model, nullptr);
    const CPolygon2D& outline = model->GetBoundsPolygon();
    if (outline.GetPointCount() == 0) {
      continue; // effects and markers without a shape
    }
    ++outlines;
    EXPECT_TRUE(outline.IsClosed());
    SFloatPair centroid;
    outline.GetCentroid(centroid);
    EXPECT_TRUE(outline.ContainsPoint(centroid.x, centroid.y));

    // The model's shape at (320, 240), sighted at its centre from the four
    // sides and the four diagonals, at exactly the centre's level and upright.
    auto* part = new CShapedPart("model", outline, 320.0f, 240.0f);
    part->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
    ASSERT_TRUE(m_record.GetParts().Add(part));
    const SFloatPair centre{320.0f + centroid.x, 240.0f + centroid.y};
    const SFloatPair sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const SFloatPair& side : sides) {
      SCOPED_TRACE(testing::Message() << "from (" << side.x << ", " << side.y << ")");
      const SFloatPair from{centre.x + 150.0f * side.x, centre.y + 150.0f * side.y};
      CSegment2D sight(from, centre, 2, false);
      CSweepHit hit;
      InitHitFraction(hit);
      CLayerPart* partHit = nullptr;
      EXPECT_TRUE(m_record.TraceLine(from, sight, &hit, &partHit, 0, 0, nullptr, nullptr));
      EXPECT_EQ(partHit, part);
    }
    m_record.GetParts().Clear();
  }
  EXPECT_GE(outlines, 4);
}

// Why the tools close the outlines: the edges join listed points only, so the
// box listed without its closing point has no west side. A level sight line
// from the west passes in unmet; from the east it meets the box; once the
// outline is closed it meets it from the west too.
TEST_F(ProjectModelOutlines, AnOutlineWithoutItsClosingPointHasNoEdgeBackToItsFirstPoint)
{
  CPolygon2D outline;
  for (const SFloatPair& point : {SFloatPair{-6, -6}, SFloatPair{6, -6}, SFloatPair{6, 6}, SFloatPair{-6, 6}}) {
    outline.InsertPoint(point.x, point.y, -1);
  }
  auto* part = new CShapedPart("open", outline, 300.0f, 200.0f);
  part->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
  ASSERT_TRUE(m_record.GetParts().Add(part));
  const SFloatPair centre{300.0f, 200.0f};
  const auto seenFrom = [&](float x) {
    const SFloatPair from{x, centre.y};
    CSegment2D sight(from, centre, 2, false);
    CLayerPart* partHit = nullptr;
    return m_record.TraceLine(from, sight, nullptr, &partHit, 0, 0, nullptr, nullptr) && partHit == part;
  };
  EXPECT_FALSE(seenFrom(100.0f));
  EXPECT_TRUE(seenFrom(500.0f));
  part->m_shape.Close();
  EXPECT_TRUE(seenFrom(100.0f));
  EXPECT_TRUE(seenFrom(500.0f));
}
} // namespace
