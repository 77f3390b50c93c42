/*
 * Tests ground textures, frames that also carry a surface type and a damage, and the lookup of the
 * surface under a point of a layer. The frame tests set properties from text and check when the
 * ground hurts. The lookup tests put an in-memory texture table in place of the real one, copy its
 * entries into a layer's terrain and flatten the terrain to different heights to choose the
 * texture.
 */
#include "kernel/map/GroundTextureFrame.h"
#include "kit/TestPaths.h"

#include "graphics/FrameTable.h"
#include "kernel/DefinitionLists.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace
{
// Lists the name when the definitions have not (they are not read in tests).
int Listed(CNamedList* list, const char* name)
{
  const int found = list->Find(name);
  // Gives the index either way. Looking first avoids a second entry when an earlier test in the
  // process has added the name.
  return found >= 0 ? found : list->AddName(name);
}

// Ground textures made in memory: each entry a plain 128 x 128 frame of the
// class the test asks for, with the surface type named for it.
class CMemoryGroundTextures : public CFrameTable
{
public:
  CMemoryGroundTextures() { SetGroundTextureTableForTesting(this); }
  ~CMemoryGroundTextures() override
  {
    // Taken out of use before its frames are deleted, so the global table never refers to deleted
    // ones.
    SetGroundTextureTableForTesting(nullptr);
    DeleteObjects();
  }

  // name -> surface type name; an empty surface makes a plain frame.
  void SetTextures(const std::map<std::string, std::string>& surfaces)
  {
    m_surfaces = surfaces;
    std::vector<const char*> names;
    for (const auto& entry : m_surfaces) {
      // The pointers go into the member's keys and not the parameter's, so they stay valid after
      // the call. The map is sorted, so entries are numbered by name: A Mud is 0, B Painted 1 and
      // C Stone 2.
      names.push_back(entry.first.c_str());
    }
    SetEntries(names.data(), static_cast<int>(names.size()));
  }

  CPersistentObject* Load(const char*, const char* name, CPersistentObject** entryObject) override
  {
    // A name that is not in the map gets an empty surface and so a plain frame.
    const std::string& surface = m_surfaces[name];
    CPersistentFrame* frame = surface.empty() ? new CPersistentFrame() : new CGroundTextureFrame();
    // Resetting has to come before the surface type is set, or it would put the default back.
    frame->ResetProperties();
    if (!surface.empty()) {
      frame->SetPropertyFromText("Surface Type", surface.c_str(), nullptr);
    }
    frame->Create(128, 128, 16);
    *entryObject = frame;
    return frame;
  }

private:
  std::map<std::string, std::string> m_surfaces;
};

TEST(GroundTextureFrameTest, DefaultsToGenericGroundThatHurtsNobody)
{
  CGroundTextureFrame frame;
  frame.ResetProperties();
  EXPECT_EQ(frame.GetSurfaceType(), GetSurfaceTypeList()->Find("Generic"));
  EXPECT_EQ(frame.GetDamageType(), 0);
  EXPECT_EQ(frame.GetDamage(), 0.0f);
  EXPECT_FALSE(frame.IsHazard());
}

TEST(GroundTextureFrameTest, OnlyAPositiveDamageOfARealTypeHurts)
{
  // Makes sure the name exists before the frame below looks it up from text.
  const int acid = Listed(GetDamageTypeList(), "Acid");
  struct SCase {
    const char* damage;
    const char* type;
    bool hurts;
  };
  const SCase cases[] = {
      {"10", "!None", false}, // the first damage type means no damage
      {"0", "Acid", false},
      {"10", "Acid", true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.damage) + " " + c.type);
    CGroundTextureFrame frame;
    frame.ResetProperties();
    frame.SetPropertyFromText("Damage", c.damage, nullptr);
    frame.SetPropertyFromText("Damage Type", c.type, nullptr);
    EXPECT_EQ(frame.IsHazard(), c.hurts);
    EXPECT_EQ(frame.GetDamageType(), std::string(c.type) == "Acid" ? acid : 0);
  }
}

class GroundTextureTableTest : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};
};

TEST_F(GroundTextureTableTest, ThePlainTexturesOfTheFolderLoadAsGroundTextures)
{
  std::filesystem::create_directories("Textures");
  std::filesystem::copy_file(std::string(TAVREL_SOURCE_DIR) + "/data/Textures/Grass.tga", "Textures/Grass.tga");
  const char* names[] = {"Grass"};
  GetGroundTextureTable().SetEntries(names, 1);
  // The image file itself says nothing of a surface, so the cast checks the class the table makes
  // and the next check its default surface.
  auto* grass = dynamic_cast<CGroundTextureFrame*>(GetGroundTextureTable().GetFrame(0));
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->GetSurfaceType(), GetSurfaceTypeList()->Find("Generic"));
  EXPECT_EQ(grass->GetWidth(), 128);
}

class SurfaceTypeAtTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_mud = Listed(GetSurfaceTypeList(), "Mud");
    m_stone = Listed(GetSurfaceTypeList(), "Stone");
    // Low ground shows the first texture, high ground the last.
    m_textures.SetTextures({{"A Mud", "Mud"}, {"B Painted", ""}, {"C Stone", "Stone"}});
    m_layer.GetRecord().SetSize(256, 256);
    CPlasmaTileMap& terrain = *m_layer.GetTerrain();
    terrain.GetTextures().Resize(3);
    for (int i = 0; i < 3; ++i) {
      terrain.GetTextures().CopyEntry(i, m_textures, i);
    }
    // Blending comes after the three entries are in place, since it works from them.
    terrain.Blend(0);
  }

  // Gives every corner the same height, so the texture found does not depend on the point asked
  // for.
  void Flatten(int elevation)
  {
    CPlasmaTileMap& terrain = *m_layer.GetTerrain();
    for (int row = 0; row < terrain.GetCornersDown(); ++row) {
      for (int column = 0; column < terrain.GetCornersAcross(); ++column) {
        terrain.SetElevation(column, row, elevation);
      }
    }
  }

  // Members are destroyed in reverse order: the layer goes before the table its textures were
  // copied from, and the screen depth outlasts both.
  CScreenDepthScope m_screen{16};
  CMemoryGroundTextures m_textures;
  CLayer m_layer;
  // Starts at -1, the answer for no surface; SetUp replaces it with a real index, so the two
  // cannot be confused.
  int m_mud = -1;
  int m_stone = -1;
};

TEST_F(SurfaceTypeAtTest, TheGroundTextureUnderThePointGivesTheSurface)
{
  Flatten(0);
  EXPECT_EQ(m_layer.GetSurfaceTypeAt(100, 100), m_mud);
  Flatten(255);
  EXPECT_EQ(m_layer.GetSurfaceTypeAt(100, 100), m_stone);
  // Middle height shows the second of the three textures, B Painted, which Load made as a plain
  // frame.
  Flatten(128);
  EXPECT_EQ(m_layer.GetSurfaceTypeAt(100, 100), -1) << "a texture that is not a ground texture names none";
}

TEST(SurfaceTypeAtWithoutTexturesTest, AreNone)
{
  CLayer layer;
  EXPECT_EQ(layer.GetSurfaceTypeAt(10, 10), -1);
  // A point with negative coordinates gets the same answer as one with positive coordinates.
  EXPECT_EQ(layer.GetSurfaceTypeAt(-10, -10), -1);
}
} // namespace
