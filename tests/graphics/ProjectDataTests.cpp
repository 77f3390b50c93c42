// The project's own sequences and model in data/ (drawn by
// tools/make_sprites.py) load through the tables: their caches are built
// from the images on first use, then read in place. The test's base folder
// links to the real data/ folders, so the caches are written beside the
// test and nothing in the repository changes.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

class ProjectData : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};

  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sequences", "Models"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    m_walkProperties = ReadFile((data / "Models/Marker/-Walk/Properties.txt").string());
  }

  void TearDown() override
  {
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    EXPECT_FALSE(std::filesystem::exists(data / "Cache"));
    EXPECT_EQ(ReadFile((data / "Models/Marker/-Walk/Properties.txt").string()), m_walkProperties);
    CFileTest::TearDown();
  }

  // True when the frame has pixels that draw over a cleared screen.
  static bool DrawsSomething(CFrame* frame, CBlitter* blitter)
  {
    CFrame screen;
    screen.Create(64, 64, 16);
    screen.Clear();
    screen.DrawFrame(frame, 32, 32, blitter);
    const std::uint8_t* pixels = screen.GetPixelData();
    for (int i = 0; i < 64 * 64 * 2; ++i) {
      if (pixels[i] != 0) {
        return true;
      }
    }
    return false;
  }

  // The object's binary form, as a cache file holds it.
  std::string m_walkProperties;
};

TEST_F(ProjectData, SequencesLoadThroughTheTableAndTheirCaches)
{
  const char* names[] = {"Pulse", "Spinner"};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "built from the images" : "read from the cache");
    CSequenceTable table("Sequences");
    table.SetEntries(names, 2);
    CSequence* pulse = table.GetSequence(0);
    CSequence* spinner = table.GetSequence(1);
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(pulse->GetFrameCount(), 6u);
    EXPECT_EQ(spinner->GetFrameCount(), 8u);
    EXPECT_FLOAT_EQ(spinner->GetFramesPerSecond(), 8.0f);
    EXPECT_EQ(spinner->HoldsInPlaceBuffer(), pass == 1);
    EXPECT_EQ(GraphicsTest::BinaryOf(spinner), ReadFile("Cache/Sequences/Spinner.seq16"));
    for (std::uint32_t i = 0; i < spinner->GetFrameCount(); ++i) {
      CFrame* frame = spinner->GetFrame(i);
      ASSERT_NE(frame, nullptr);
      // The hot spot is centred: the frame lies around it.
      EXPECT_LT(frame->GetOffsetX(), 0);
      EXPECT_GT(frame->GetOffsetX() + frame->GetWidth(), 0);
      EXPECT_TRUE(DrawsSomething(frame, spinner->GetBlitter()));
    }
    // The growing ring: each frame is wider than the one before.
    for (std::uint32_t i = 1; i < pulse->GetFrameCount(); ++i) {
      EXPECT_GT(pulse->GetFrame(i)->GetWidth(), pulse->GetFrame(i - 1)->GetWidth());
    }
    EXPECT_TRUE(std::filesystem::exists("Cache/Sequences/Spinner.seq16"));
  }
}

TEST_F(ProjectData, ModelLoadsWithItsRotationSequences)
{
  ModelTest::SetModelTable({"Marker"});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "built from the source folder" : "read from the cache");
    GetModelTable().Clear();
    CModel* model = GetModelTable().GetModel(1);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->HoldsInPlaceBuffer(), pass == 1);
    // Written, read in place, written again: the same bytes.
    EXPECT_EQ(GraphicsTest::BinaryOf(model), ReadFile("Cache/Models/Marker.mdl16"));
    ASSERT_EQ(model->GetSequenceCount(), 2u);
    EXPECT_EQ(model->FindSequence(model->GetDefaultSequenceName()), 0);
    EXPECT_EQ(model->FindSequence("walk"), 1);
    CRotationSequence* idle = model->GetSequence(0);
    CRotationSequence* walk = model->GetSequence(1);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(idle->IsAutoAnimated());
    EXPECT_EQ(walk->GetRotations(), 8u);
    EXPECT_EQ(walk->GetFramesPerRotation(), 4u);
    // Facing down the screen (a quarter turn) is rotation 2.
    EXPECT_EQ(walk->GetFrameIndex(3, 1.5707964f, 0), 2 * 4 + 3);
    EXPECT_EQ(walk->GetFrameIndex(4, 0.0f, 0), -1);
    // One whole cycle facing right moves 8 pixels; half a step 1.
    SFloatPair moved;
    walk->GetFrameDelta(moved, 0, 0.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(moved.x, 8.0f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
    walk->GetFrameDelta(moved, 2, 0.0f, 0.5f, 0);
    EXPECT_FLOAT_EQ(moved.y, 1.0f);
    for (std::uint32_t i = 0; i < walk->GetFrameCount(); ++i) {
      ASSERT_NE(walk->GetFrame(i), nullptr);
      EXPECT_TRUE(DrawsSomething(walk->GetFrame(i), walk->GetBlitter()));
    }
  }
  EXPECT_TRUE(std::filesystem::exists("Cache/Models/Marker.mdl16"));
}

} // namespace
