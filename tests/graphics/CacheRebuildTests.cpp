// Sequence and model cache files are derived from source images: one that is
// missing, cut short or damaged is rejected (never read past its end) and
// built again from the images, and the same frames are drawn.

#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ContentLog.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

class CacheRebuild : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};

  // A run-length 32-bit image: a width x height opaque box of one colour
  // inside a transparent border of 3 pixels.
  static void WriteBox(const std::string& path, int width, int height, std::uint8_t red, std::uint8_t blue)
  {
    CFrame image;
    image.Create(width + 6, height + 6, 32);
    image.Clear();
    for (int y = 3; y < 3 + height; ++y) {
      for (int x = 3; x < 3 + width; ++x) {
        std::uint8_t* pixel = image.GetPixelAddress(x, y);
        pixel[0] = blue;
        pixel[1] = 90;
        pixel[2] = red;
        pixel[3] = 255;
      }
    }
    ASSERT_TRUE(WriteRleTga(image, path.c_str(), kOpenMakeFolders));
  }

  // Every frame of the sequence drawn with its blitter, each at its own
  // place of a cleared 16-bit screen: the screen's bytes.
  static std::string Drawn(const CSequence* sequence)
  {
    CFrame screen;
    screen.Create(200, 40, 16);
    screen.Clear();
    for (std::uint32_t i = 0; sequence != nullptr && i < sequence->GetFrameCount(); ++i) {
      if (CFrame* frame = sequence->GetFrame(i)) {
        screen.DrawFrame(frame, 20 + 40 * static_cast<int>(i), 20, sequence->GetBlitter());
      }
    }
    return std::string(reinterpret_cast<const char*>(screen.GetPixelData()), 200u * 40u * 2u);
  }

  // The damaged forms of a cache file: cut short at many lengths, and a
  // few bytes changed in a frame block size, a row table and a name.
  static std::vector<std::string> DamagedForms(const std::string& good, const std::string& name)
  {
    std::vector<std::string> forms;
    for (std::size_t length = 0; length < good.size(); length += 1 + good.size() / 40) {
      forms.push_back(good.substr(0, length));
    }
    const std::size_t record = good.find('.', good.find(name) + name.size());
    if (record != std::string::npos && record + 28 < good.size()) {
      std::string oversized = good;
      oversized[record + 19] = 0x7F; // main block size beyond 4 MiB
      forms.push_back(oversized);
      std::string rows = good;
      const std::size_t tableAt = record + 28 + static_cast<std::uint8_t>(good[record + 16]);
      rows[tableAt + 1] = 0x55; // row 0 far outside its block
      forms.push_back(rows);
    }
    std::string badName = good;
    const std::size_t blitter = good.find("Transparent Mask");
    if (blitter != std::string::npos) {
      badName[blitter] = 'Q';
      forms.push_back(badName);
    }
    return forms;
  }
};

TEST_F(CacheRebuild, SequenceCacheIsBuiltFromItsImagesAndRebuiltWhenDamaged)
{
  WriteFile("Sequences/-Spin/Properties.txt", "CSequence\r\n{\r\nFrames Per Second=12\r\nCenter Hot Spot=0\r\n"
                                              "X Offset=2\r\n}\r\n");
  WriteBox("Sequences/-Spin/000.tga", 6, 4, 250, 10);
  WriteBox("Sequences/-Spin/001.tga", 9, 7, 20, 240);
  WriteBox("Sequences/-Spin/002.tga", 3, 3, 120, 120);
  const char* names[] = {"Spin"};
  std::string good;
  std::string drawn;
  {
    CSequenceTable table("Sequences");
    table.SetEntries(names, 1);
    CSequence* sequence = table.GetSequence(0);
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(sequence->GetFrameCount(), 3u);
    EXPECT_FLOAT_EQ(sequence->GetFramesPerSecond(), 12.0f);
    ASSERT_NE(sequence->GetFrame(1), nullptr);
    EXPECT_EQ(sequence->GetFrame(1)->GetWidth(), 9);
    // Cropped (offsets moved by the border of 3), then moved by the X offset.
    EXPECT_EQ(sequence->GetFrame(1)->GetOffsetX(), 3 - 2);
    EXPECT_EQ(sequence->GetFrame(1)->GetOffsetY(), 3);
    good = ReadFile("Cache/Sequences/Spin.seq16");
    ASSERT_FALSE(good.empty());
    drawn = Drawn(sequence);
    EXPECT_NE(drawn, Drawn(nullptr));
  }
  {
    // The cache just written reads back in place to the same frames.
    CSequenceTable table("Sequences");
    table.SetEntries(names, 1);
    CSequence* sequence = table.GetSequence(0);
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(sequence->HoldsInPlaceBuffer());
    EXPECT_EQ(Drawn(sequence), drawn);
  }
  for (const std::string& damaged : DamagedForms(good, "Transparent Mask")) {
    SCOPED_TRACE(damaged.size());
    WriteFile("Cache/Sequences/Spin.seq16", damaged);
    CSequenceTable table("Sequences");
    table.SetEntries(names, 1);
    CSequence* sequence = table.GetSequence(0);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetFrameCount(), 3u);
    EXPECT_EQ(Drawn(sequence), drawn);
    EXPECT_EQ(ReadFile("Cache/Sequences/Spin.seq16"), good);
  }
}

// On a full disk a rebuilt sequence or model is still used; its cache is not
// written, and the log says which one (the next start builds it again).
TEST_F(CacheRebuild, CachesThatCannotBeWrittenAreLoggedAndTheBuiltObjectsUsed)
{
  // Every properties file is there: a missing one is written as it is read.
  WriteFile("Sequences/-Spin/Properties.txt", "CSequence\r\n{\r\nFrames Per Second=12\r\n}\r\n");
  WriteBox("Sequences/-Spin/000.tga", 6, 4, 250, 10);
  WriteFile("Models/Post/Properties.txt", "CModel\r\n{\r\nSorting Y=4\r\n}\r\n");
  WriteFile("Models/Post/-Idle/Properties.txt", "CRotationSequence\r\n{\r\nAuto-Animate=1\r\n}\r\n");
  WriteBox("Models/Post/-Idle/000.tga", 5, 5, 128, 128);
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CSequenceTable table("Sequences");
  const char* names[] = {"Spin"};
  {
    CFileSizeLimitScope full(0);
    table.SetEntries(names, 1);
    ASSERT_NE(table.GetSequence(0), nullptr);
    EXPECT_EQ(table.GetSequence(0)->GetFrameCount(), 1u);
    ModelTest::SetModelTable({"Post"});
    ASSERT_NE(GetModelTable().GetModel(1), nullptr);
    EXPECT_EQ(GetModelTable().GetModel(1)->GetSequenceCount(), 1u);
  }
  const std::string notWritten = ": cache not written (it is built again at the next start)";
  EXPECT_EQ(lines, (std::vector<std::string>{"Cache/Sequences/Spin.seq16" + notWritten,
                                             "Cache/Models/Post.mdl16" + notWritten}));
  EXPECT_FALSE(std::filesystem::exists("Cache/Sequences/Spin.seq16"));
  EXPECT_FALSE(std::filesystem::exists("Cache/Models/Post.mdl16"));
}

TEST_F(CacheRebuild, SequenceWithoutImagesKeepsTheFailedRead)
{
  CSequenceTable table("Sequences");
  const char* names[] = {"Nothing"};
  table.SetEntries(names, 1);
  CSequence* sequence = table.GetSequence(0);
  ASSERT_NE(sequence, nullptr);
  EXPECT_EQ(sequence->GetFrameCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists("Cache/Sequences/Nothing.seq16"));
  EXPECT_FALSE(std::filesystem::exists("Sequences/-Nothing"));
}

// Without images to build it again from, a damaged cache is refused with a
// line naming it: the sequence is empty and the game goes on.
TEST_F(CacheRebuild, OversizedBlockWithoutImagesIsRefusedAndNamed)
{
  CSequence source;
  source.ResetProperties();
  auto* frame = new CFrame();
  frame->Create(4, 4, 16);
  source.AddFrame(frame);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Sequences/Lone.seq16"));
  std::string bytes = ReadFile("Cache/Sequences/Lone.seq16");
  const std::size_t record = bytes.size() - (28 + 32 + 16);
  ASSERT_EQ(bytes[record], '.');
  bytes[record + 19] = 0x7F;
  WriteFile("Cache/Sequences/Lone.seq16", bytes);
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CSequenceTable table("Sequences");
  const char* names[] = {"Lone"};
  table.SetEntries(names, 1);
  ASSERT_NE(table.GetSequence(0), nullptr);
  EXPECT_EQ(table.GetSequence(0)->GetFrameCount(), 0u);
  SetContentLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Cache/Sequences/Lone.seq16: The sequence or model file is corrupt"), std::string::npos)
      << lines[0];
  EXPECT_EQ(ReadFile("Cache/Sequences/Lone.seq16"), bytes) << "the damaged file is left for its author";
}

// Without a source to build it again from (a cache shipped alone), a name
// the lists lack in a sequence or model cache is damage: the load gives an
// empty sequence or model with one line naming the file, and the game goes on.
TEST_F(CacheRebuild, DamagedNameInACacheWithoutItsSourceIsRefusedAndNamed)
{
  WriteFile("Sequences/-Lone/Properties.txt", "CSequence\r\n{\r\nRender/Blit Type=Transparent Mask\r\n}\r\n");
  WriteBox("Sequences/-Lone/000.tga", 6, 4, 250, 10);
  WriteFile("Models/Lone/-Idle/Properties.txt", "CRotationSequence\r\n{\r\nAuto-Animate=1\r\n}\r\n");
  WriteBox("Models/Lone/-Idle/000.tga", 5, 5, 128, 128);
  CSequenceTable sequences("Sequences");
  const char* names[] = {"Lone"};
  sequences.SetEntries(names, 1);
  ASSERT_EQ(sequences.GetSequence(0)->GetFrameCount(), 1u);
  ModelTest::SetModelTable({"Lone"});
  ASSERT_EQ(GetModelTable().GetModel(1)->GetSequenceCount(), 1u);
  std::filesystem::remove_all("Sequences");
  std::filesystem::remove_all("Models");
  static std::vector<std::string> lines;
  for (const char* cache : {"Cache/Sequences/Lone.seq16", "Cache/Models/Lone.mdl16"}) {
    SCOPED_TRACE(cache);
    const bool sequenceDamaged = std::string(cache).find(".seq16") != std::string::npos;
    std::string bytes = ReadFile(cache);
    const std::size_t blitter = bytes.find("Transparent Mask");
    ASSERT_NE(blitter, std::string::npos);
    bytes[blitter] = 'Q';
    WriteFile(cache, bytes);
    lines.clear();
    SetContentLogSink([](const char* line) { lines.emplace_back(line); });
    sequences.SetEntries(names, 1);
    EXPECT_EQ(sequences.GetSequence(0)->GetFrameCount(), sequenceDamaged ? 0u : 1u);
    GetModelTable().Clear();
    ASSERT_NE(GetModelTable().GetModel(1), nullptr);
    EXPECT_EQ(GetModelTable().GetModel(1)->GetSequenceCount(), sequenceDamaged ? 1u : 0u);
    SetContentLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind(std::string(cache) + ": the ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("was not loaded: Fatal Not Found Error: Can not find \"Qransparent Mask\""),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(ReadFile(cache), bytes) << "the damaged file is left for its author";
    // One cache is damaged at a time.
    std::string repaired = bytes;
    repaired[blitter] = 'T';
    WriteFile(cache, repaired);
  }
}

TEST_F(CacheRebuild, ModelCacheIsBuiltFromItsSourceFolderAndRebuiltWhenDamaged)
{
  WriteFile("Models/Marker/Properties.txt",
            "CModel\r\n{\r\nPrintable Name=Marker\r\nDefault Sequence=Turn\r\nSorting Y=4\r\n}\r\n");
  WriteFile("Models/Marker/-Turn/Properties.txt",
            "CRotationSequence\r\n{\r\nFrames Per Second=10\r\nNum Rotations=2\r\n"
            "Frame Delta 0=0, -8\r\nFrame Delta 1=0, -4\r\nFrame Delta 2=0, 8\r\nFrame Delta 3=0, 4\r\n}\r\n");
  WriteBox("Models/Marker/-Turn/000.tga", 8, 8, 250, 0);
  WriteBox("Models/Marker/-Turn/001.tga", 8, 8, 200, 0);
  WriteBox("Models/Marker/-Turn/002.tga", 8, 8, 0, 250);
  WriteBox("Models/Marker/-Turn/003.tga", 8, 8, 0, 200);
  WriteFile("Models/Marker/-Idle/Properties.txt", "CRotationSequence\r\n{\r\nAuto-Animate=1\r\n}\r\n");
  WriteBox("Models/Marker/-Idle/000.tga", 5, 5, 128, 128);
  ModelTest::SetModelTable({"Marker"});
  CModel* model = GetModelTable().GetModel(1);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->GetSequenceCount(), 2u);
  EXPECT_STREQ(model->GetSequenceName(0), "Idle");
  EXPECT_STREQ(model->GetSequenceName(1), "Turn");
  EXPECT_STREQ(model->GetModelName(), "Models/Marker");
  EXPECT_EQ(model->GetSortingY(), 4);
  EXPECT_EQ(model->FindSequence(model->GetDefaultSequenceName()), 1);
  CRotationSequence* turn = model->GetSequence(1);
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->GetRotations(), 2u);
  EXPECT_EQ(turn->GetFramesPerRotation(), 2u);
  EXPECT_EQ(turn->GetFrameIndex(1, 3.1415926f, 0), 3);
  // Frame 1 of each rotation stands where its delta says, relative to frame 0.
  ASSERT_NE(turn->GetFrame(1), nullptr);
  EXPECT_EQ(turn->GetFrame(1)->GetOffsetY() - turn->GetFrame(0)->GetOffsetY(), 4);
  const std::string good = ReadFile("Cache/Models/Marker.mdl16");
  ASSERT_FALSE(good.empty());
  const std::string drawn = Drawn(turn) + Drawn(model->GetSequence(0));

  GetModelTable().Clear();
  model = GetModelTable().GetModel(1);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->HoldsInPlaceBuffer());
  EXPECT_EQ(Drawn(model->GetSequence(1)) + Drawn(model->GetSequence(0)), drawn);

  for (const std::string& damaged : DamagedForms(good, "Transparent Mask")) {
    SCOPED_TRACE(damaged.size());
    WriteFile("Cache/Models/Marker.mdl16", damaged);
    GetModelTable().Clear();
    model = GetModelTable().GetModel(1);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetSequenceCount(), 2u);
    EXPECT_EQ(Drawn(model->GetSequence(1)) + Drawn(model->GetSequence(0)), drawn);
    EXPECT_EQ(ReadFile("Cache/Models/Marker.mdl16"), good);
  }
}

TEST_F(CacheRebuild, ModelCacheWithTheFirstPolygonLayoutIsRebuilt)
{
  WriteFile("Models/Post/Properties.txt", "CModel\r\n{\r\nBounds Poly=0, 0, 8, 0, 8, 6, 0, 0\r\n}\r\n");
  WriteFile("Models/Post/-Idle/Properties.txt", "CRotationSequence\r\n{\r\nAuto-Animate=1\r\n}\r\n");
  WriteBox("Models/Post/-Idle/000.tga", 5, 5, 128, 128);
  ModelTest::SetModelTable({"Post"});
  const auto boundsOf = [](CModel* model) -> const CPolygon2D& {
    return CModel::GetStaticClassInfo()->FindProperty("Bounds Poly")->FieldAs<CPolygon2D>(PropertyTarget(model));
  };
  CModel* model = GetModelTable().GetModel(1);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(boundsOf(model).GetPointCount(), 4u);
  const std::string good = ReadFile("Cache/Models/Post.mdl16");
  const std::size_t polygonAt = good.find(std::string("POLY2D\0\x07", 8));
  ASSERT_NE(polygonAt, std::string::npos);

  // The first layout: the tag as a counted string and no version byte, then
  // the same count and points. Its bytes must not be taken for a polygon.
  const std::string firstLayout =
      good.substr(0, polygonAt) + std::string("\x06\0\0\0POLY2D", 10) + good.substr(polygonAt + 8);
  WriteFile("Cache/Models/Post.mdl16", firstLayout);
  GetModelTable().Clear();
  model = GetModelTable().GetModel(1);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(boundsOf(model).GetPointCount(), 4u);
  EXPECT_EQ(boundsOf(model).GetBounds(), CRect(0, 0, 8, 6));
  EXPECT_EQ(model->GetSequenceCount(), 1u);
  EXPECT_EQ(ReadFile("Cache/Models/Post.mdl16"), good);
}

} // namespace
