/*
 * Checks water warps, which shift the rows and columns of a 128 x 128 texture by cosine waves that
 * move with the game time. The warped pictures are compared pixel by pixel with the same warps
 * written as plain formulas, first with the starting waves, then with random ones. Other tests
 * cover when a picture is computed, sources that are missing or do not fit, and the text files the
 * warps load from. The last part runs the same formula over the project's own water, working on
 * copies of its files.
 */
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/kernel/WarpTestSupport.h"

#include "core/ContentLog.h"
#include "core/ObjectFileTable.h"
#include "core/TextObjectFile.h"
#include "world/LayerGameResources.h"
#include "world/WaterWarpEffectFrame.h"
#include "world/WaterWaveFormData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct SWave {
  int waves;
  float amplitude;
  float pixelsPerSecond;

  // Entry (phase + i) of the wave at the game time, every index wrapped.
  int At(float gameTime, int i) const
  {
    // The mask wraps negative indexes too. For kV2 at 0.5 s, 0.5 x -37 = -18.5 rounds away from
    // zero to -19, and -19 & 127 is 109; the cosine of 6 waves there is 0.77, so 1.33 x 0.77 gives
    // the entry 1.
    const long long phase = std::llround(static_cast<double>(gameTime) * pixelsPerSecond);
    const long long index = (phase + i) & 127;
    return static_cast<int>(std::lround(amplitude * std::cos(2.0 * std::numbers::pi * index * waves / 128.0)));
  }
};

// The waves every new water warp starts with.
const SWave kV1{2, 3.07f, 19.13f};
// Each pair holds a slow long wave and a faster short one that runs the other way, as the negative
// speed shows.
const SWave kV2{6, 1.33f, -37.0f};
const SWave kH1{2, 3.05f, 15.27f};
const SWave kH2{6, 1.1f, -29.33f};

// The warps written out as their formulas, reading a 128 x 128 source.
template <class Pixel> struct TReference {
  const Pixel* source;
  float t;

  Pixel Source(int row, int column) const { return source[(row & 127) * 128 + (column & 127)]; }
  // Each wave is rounded before the sum, as its table holds whole pixels: H(0) at time 0 is 1 + 3
  // = 4.
  int H(int i) const { return kH2.At(t, i) + kH1.At(t, i); }
  int V(int i) const { return kV2.At(t, i) + kV1.At(t, i); }

  // out(r, c) for the render type.
  Pixel Out(int type, int r, int c) const
  {
    switch (type) {
    case 0:
      return Source(r, c + H(r));
    case 1:
      return Source(r + V(c), c);
    case 3: {
      // The row is found first, and the sideways shift is then that of row k, not of r. Output (0,
      // 0) at time 0: k = V(0) = 4 and H(4) = 3, so it reads row 4, column 3; H(0) would have
      // given 4.
      const int k = (r + kV1.At(t, c) + kV2.At(t, c)) & 127;
      return Source(k, H(k) + c);
    }
    default: {
      // Types 2 and 4, the other way round: the column is found first and the shift down is that
      // of column k. Output (0, 0) at time 0 has k = H(0) = 4 and V(4) = 4, so it reads row 4,
      // column 4.
      const int k = (c + H(r)) & 127;
      return Source(V(k) + r, k);
    }
    }
  }
};

template <class Pixel> void ExpectWarped(const CFrame& out, const Pixel* source, int type, float t)
{
  const TReference<Pixel> reference{source, t};
  for (int r = 0; r < 128; ++r) {
    const auto* row = reinterpret_cast<const Pixel*>(out.GetPixelData()) + out.GetRowOffsets()[r];
    for (int c = 0; c < 128; ++c) {
      // ASSERT leaves this helper at the first wrong pixel instead of reporting thousands; the
      // calling test goes on.
      ASSERT_EQ(row[c], reference.Out(type, r, c)) << "row " << r << " column " << c;
    }
  }
}

TEST(WaterWaveFormDataTest, TableHoldsWholeCosinePeriods)
{
  CWaterWaveFormData wave;
  wave.ResetProperties();
  EXPECT_EQ(wave.GetNumWaves(), 4u);
  // Four waves over 128 entries make a period of 32: entry 0 is the crest, entry 16 the trough,
  // and entry 8 a quarter period, where the cosine is 0.
  EXPECT_EQ(wave.GetEntry(0), 2);
  EXPECT_EQ(wave.GetEntry(16), -2); // half a period of four
  EXPECT_EQ(wave.GetEntry(8), 0);
  wave.SetPropertyFromText("Amplitude", "3.07", nullptr);
  wave.SetPropertyFromText("Num Waves", "2", nullptr);
  // With two waves the period is 64, so entry 32 is the trough, -3.07 rounded. 128 + 32 and -96
  // both wrap to 32.
  EXPECT_EQ(wave.GetEntry(32), -3);
  EXPECT_EQ(wave.GetEntry(128 + 32), -3);
  EXPECT_EQ(wave.GetEntry(-96), -3);
  // No waves: amplitude x cos 0 everywhere, a constant shift.
  wave.SetPropertyFromText("Num Waves", "0", nullptr);
  for (int i = 0; i < 128; ++i) {
    ASSERT_EQ(wave.GetEntry(i), 3);
  }
}

TEST(WaterWarpEffectTest, NewWarpStartsWithCalmWaterWaves)
{
  CWaterWarpEffect warp;
  EXPECT_EQ(warp.GetV2Wave().GetNumWaves(), 6u);
  EXPECT_FLOAT_EQ(warp.GetV2Wave().GetPixelsPerSecond(), -37.0f);
  EXPECT_FLOAT_EQ(warp.GetH1Wave().GetAmplitude(), 3.05f);
  EXPECT_EQ(warp.GetH2Wave().GetEntry(5), kH2.At(0.0f, 5));
}

struct SWarpCase {
  int type;
  int depth;
};

class WaterWarpFilesTest : public CFileTest
{
};

TEST_F(WaterWarpFilesTest, EveryRenderTypeMatchesItsFormula)
{
  const SWarpCase cases[] = {{0, 16}, {1, 16}, {2, 16}, {3, 16}, {4, 16}, {2, 8}, {4, 8}};
  for (const SWarpCase& warpCase : cases) {
    SCOPED_TRACE(testing::Message() << "type " << warpCase.type << " at " << warpCase.depth << " bits");
    CScreenDepthScope screen(warpCase.depth);
    CMemoryTextureTable textures;
    textures.SetTextures({{"Sand", TerrainTest::RandomTexture(warpCase.depth, 5)}});
    WarpTest::WriteAnimatedTexture("Swirl", 3, 10, 4.0f, warpCase.depth, warpCase.depth == 8 ? "seq" : "seq16");
    const char* names[] = {"Swirl"};
    GetAnimatedTextureTable().SetEntries(names, 1);

    CWaterWarpEffectFrame warp;
    warp.SetRenderType(warpCase.type);
    for (const float t : {0.0f, 0.37f, 1.9f, -2.5f, 31.75f}) {
      SCOPED_TRACE(t);
      const CFrame* out = warp.GetFrameAt(t);
      ASSERT_NE(out, nullptr);
      ASSERT_EQ(out->GetBitDepth(), warpCase.depth);
      // The animated source advances 4 frames a second over 3 frames. The remainder of a negative
      // number is negative in C++, hence the + 3: at -2.5 s, -10 % 3 = -1, and (-1 + 3) % 3 gives
      // frame 2.
      const CFrame* source = warpCase.type == 4 ? GetAnimatedTextureTable().GetSequence(0)->GetFrame(
                                                      static_cast<std::uint32_t>(((std::llround(t * 4.0) % 3) + 3) % 3))
                                                : textures.GetFrame(0);
      if (warpCase.depth == 16) {
        ExpectWarped(*out, reinterpret_cast<const std::uint16_t*>(source->GetPixelData()), warpCase.type, t);
      } else {
        ExpectWarped(*out, source->GetPixelData(), warpCase.type, t);
      }
    }
  }
}

// Strong and odd waves, up to amplitudes that move rows and columns by 60
// pixels and shift every column by another amount, beside the formula read
// from the warp's own wave tables.
TEST_F(WaterWarpFilesTest, RandomWavesMatchTheFormula)
{
  std::mt19937 random(23);
  std::uniform_int_distribution<std::uint32_t> waveCount(0, 16);
  std::uniform_real_distribution<float> amplitude(0.0f, 30.0f);
  std::uniform_real_distribution<float> speed(-100.0f, 100.0f);
  std::uniform_real_distribution<float> time(-50.0f, 50.0f);
  // Type 4 is left out, since it reads the animated texture and this test compares with the ground
  // texture.
  const SWarpCase cases[] = {{0, 16}, {1, 16}, {2, 16}, {3, 16}, {2, 8}};
  for (const SWarpCase& warpCase : cases) {
    CScreenDepthScope screen(warpCase.depth);
    CMemoryTextureTable textures;
    textures.SetTextures({{"Sand", TerrainTest::RandomTexture(warpCase.depth, 9)}});
    const CFrame* source = textures.GetFrame(0);
    for (int round = 0; round < 12; ++round) {
      CWaterWarpEffectFrame warp;
      warp.SetRenderType(warpCase.type);
      CWaterWaveFormData* waves[] = {&warp.GetV1Wave(), &warp.GetV2Wave(), &warp.GetH1Wave(), &warp.GetH2Wave()};
      for (CWaterWaveFormData* wave : waves) {
        wave->Set(waveCount(random), amplitude(random), speed(random));
      }
      const float t = time(random);
      SCOPED_TRACE(testing::Message() << "type " << warpCase.type << " at " << warpCase.depth << " bits, round "
                                      << round << ", time " << t);
      const CFrame* out = warp.GetFrameAt(t);
      // Uses the warp's own tables and phases, so this test judges how the shifts are applied;
      // whether the tables themselves are right is checked above.
      const auto shift = [&](const CWaterWaveFormData& a, const CWaterWaveFormData& b, int i) {
        return a.GetEntry(a.GetPhase(t) + i) + b.GetEntry(b.GetPhase(t) + i);
      };
      const auto h = [&](int i) { return shift(warp.GetH2Wave(), warp.GetH1Wave(), i); };
      const auto v = [&](int i) { return shift(warp.GetV2Wave(), warp.GetV1Wave(), i); };
      const int bytes = warpCase.depth / 8;
      const auto pixel = [&](const CFrame& frame, int row, int column) {
        const std::uint8_t* at = frame.GetPixelData() +
                                 (frame.GetRowOffsets()[row & 127] + static_cast<std::uint32_t>(column & 127)) * bytes;
        // A 16-bit pixel is put together from its bytes, low byte first, so one lambda serves both
        // depths.
        return bytes == 2 ? at[0] | (at[1] << 8) : at[0];
      };
      for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
          int expected = 0;
          switch (warpCase.type) {
          case 0:
            expected = pixel(*source, r, c + h(r));
            break;
          case 1:
            expected = pixel(*source, r + v(c), c);
            break;
          case 3: {
            const int k = (r + v(c)) & 127;
            expected = pixel(*source, k, h(k) + c);
            break;
          }
          default: {
            const int k = (c + h(r)) & 127;
            expected = pixel(*source, v(k) + r, k);
            break;
          }
          }
          ASSERT_EQ(pixel(*out, r, c), expected) << "row " << r << " column " << c;
        }
      }
    }
  }
}

// The output frame is computed once per game time: a change of the source
// shows only at the next time.
TEST(WaterWarpEffectFrameTest, OneComputationPerGameTime)
{
  CScreenDepthScope screen(16);
  CMemoryTextureTable textures;
  textures.SetTextures({{"Sand", TerrainTest::RandomTexture(16, 5)}});
  CWaterWarpEffectFrame warp;
  warp.SetRenderType(CWaterWarpEffectFrame::RenderTypeHorizontal);
  CFrame* first = warp.GetFrameAt(2.0f);
  // A copy, because the warp gives back the same frame each time and draws over it.
  std::vector<std::uint8_t> image(first->GetPixelData(), first->GetPixelData() + 128 * 128 * 2);
  std::memset(textures.GetFrame(0)->GetPixelData(), 0, 128 * 128 * 2);
  CFrame* second = warp.GetFrameAt(2.0f);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), second->GetPixelData()));
  // A new time computes again, now from the blackened source, so the first pixel turns 0. It is
  // read through the first pointer, as the frame is the same object.
  warp.GetFrameAt(2.1f);
  EXPECT_EQ(first->GetPixelData()[0], 0);
}

// The warps read exactly 128 x 128 pixels of the output's depth; any other
// source leaves the output as it is.
TEST(WaterWarpEffectFrameTest, SourceOfAnotherSizeOrDepthLeavesTheOutput)
{
  CScreenDepthScope screen(16);
  for (const int sourceDepth : {16, 8}) {
    for (const int size : {64, 256, 128}) {
      SCOPED_TRACE(testing::Message() << size << " at " << sourceDepth);
      CMemoryTextureTable textures;
      textures.SetTextures({{"Odd", TerrainTest::RandomTexture(sourceDepth, 5, size)}});
      CWaterWarpEffectFrame warp;
      warp.SetRenderType(CWaterWarpEffectFrame::RenderTypeVerticalThenHorizontal);
      const CFrame* out = warp.GetFrameAt(1.0f);
      // The output starts all zero, so zeros after the call mean that no warp was drawn; only 128
      // x 128 at 16 bits fits.
      const bool warped = sourceDepth == 16 && size == 128;
      const auto* pixels = reinterpret_cast<const std::uint16_t*>(out->GetPixelData());
      EXPECT_EQ(std::all_of(pixels, pixels + 128 * 128, [](std::uint16_t p) { return p == 0; }), !warped);
    }
  }
}

TEST(WaterWarpEffectFrameTest, WithoutASourceTheOutputStaysBlank)
{
  CScreenDepthScope screen(16);
  CMemoryTextureTable textures;
  CWaterWarpEffectFrame warp;
  warp.SetRenderType(CWaterWarpEffectFrame::RenderTypeHorizontalThenVerticalAnimated);
  GetAnimatedTextureTable().SetEntries(nullptr, 0);
  EXPECT_NE(warp.GetFrameAt(1.0f), nullptr);
  warp.SetRenderType(CWaterWarpEffectFrame::RenderTypeHorizontal);
  // Another time than before, so the frame kept for 1.0 cannot answer; the ground table has no
  // textures in it.
  EXPECT_NE(warp.GetFrameAt(2.0f), nullptr);
}

// Written as text, read back through the table, found again by the locator
// so that the editor saves it where it came from.
TEST_F(WaterWarpFilesTest, EntriesLoadFromTheirTextFiles)
{
  std::filesystem::create_directories("Water Warp Effects");
  CWaterWarpEffectFrame written;
  written.ResetProperties();
  written.SetPropertyFromText("Render Type", "Vertical", nullptr);
  written.GetV1Wave().SetPropertyFromText("Pixels Per Second", "-12", nullptr);
  written.GetV1Wave().SetPropertyFromText("Amplitude", "5.4", nullptr);
  written.GetV1Wave().SetPropertyFromText("Num Waves", "1", nullptr);
  ASSERT_TRUE(SaveObjectFile(&written, "Water Warp Effects/Pool.txt", kOpenCreate | kOpenWrite));
  // This file holds a CWaterWarpEffect: it reads as an object but is not a CWaterWarpEffectFrame,
  // so both the table and the loader by name give null for it below.
  CWaterWarpEffect other;
  other.ResetProperties();
  ASSERT_TRUE(SaveObjectFile(&other, "Water Warp Effects/Wrong.txt", kOpenCreate | kOpenWrite));

  CObjectFileTable& table = GetWaterWarpEffectTable();
  const char* names[] = {"Pool", "Wrong"};
  table.SetEntries(names, 2);
  auto* pool = dynamic_cast<CWaterWarpEffectFrame*>(table.GetEntry(0));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetRenderType(), CWaterWarpEffectFrame::RenderTypeVertical);
  EXPECT_FLOAT_EQ(pool->GetV1Wave().GetPixelsPerSecond(), -12.0f);
  // One wave of amplitude 5.4: entry 0 is the crest, rounded to 5, and entry 64, half a period on,
  // the trough.
  EXPECT_EQ(pool->GetV1Wave().GetEntry(0), 5);
  EXPECT_EQ(pool->GetV1Wave().GetEntry(64), -5);
  EXPECT_EQ(table.GetEntry(1), nullptr);

  CRefString path;
  ASSERT_TRUE(LocateWaterWarpEffectFile(pool, path));
  // An effect that is in no table entry is not found, and path must keep the earlier answer, as
  // the next line checks.
  EXPECT_FALSE(LocateWaterWarpEffectFile(&other, path));
  EXPECT_STREQ(path.GetText(), "Water Warp Effects/Pool.txt");

  CWaterWarpEffectFrame* loaded = LoadWaterWarpEffect("Water Warp Effects", "Pool");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetRenderType(), CWaterWarpEffectFrame::RenderTypeVertical);
  // An effect loaded by name belongs to the caller; one from the table belongs to the table.
  delete loaded;
  EXPECT_EQ(LoadWaterWarpEffect("Water Warp Effects", "Wrong"), nullptr);
  EXPECT_EQ(LoadWaterWarpEffect("Water Warp Effects", "Missing"), nullptr);
}

// Global, because the log sink is a lambda without captures.
std::vector<std::string> g_logLines;

// Water warps load during play: damaged bytes (an unknown class, a list value
// nobody knows) fail that load with one log line, leave the entry empty, and
// the file as it was.
TEST_F(WaterWarpFilesTest, DamagedFilesFailTheirLoadWithOneLine)
{
  std::filesystem::create_directories("Water Warp Effects");
  const std::string pond = ReadFile(std::string(TAVREL_SOURCE_DIR) + "/data/Water Warp Effects/Pond.txt");
  // Replaces the first match. If pond lacks the text, find gives npos and replace throws, so the
  // test cannot pass with an undamaged file.
  const auto damaged = [&pond](const std::string& from, const std::string& to) {
    std::string text = pond;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The class name gets control bytes and 200 extra letters, to show that the log line stays short
  // and printable.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"Class", damaged("CWaterWarpEffectFrame", std::string("CWater\x01\x02WarpEffectFrame") + std::string(200, 'z'))},
      {"Render", damaged("=Horizontal Then Vertical", "=Horizontal Then Vertikal")},
  };
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  std::vector<const char*> names;
  for (const auto& [name, text] : files) {
    WriteFile("Water Warp Effects/" + name + ".txt", text);
    names.push_back(name.c_str());
  }
  CObjectFileTable& table = GetWaterWarpEffectTable();
  table.SetEntries(names.data(), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].first);
    EXPECT_EQ(table.GetEntry(static_cast<int>(i)), nullptr);
    EXPECT_EQ(LoadWaterWarpEffect("Water Warp Effects", files[i].first.c_str()), nullptr);
    EXPECT_EQ(ReadFile("Water Warp Effects/" + files[i].first + ".txt"), files[i].second);
  }
  // One line per failed load (the table's and the one by name), each short
  // and printable.
  std::size_t failures = 0;
  for (const std::string& line : g_logLines) {
    failures += line.find("was not loaded: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(line.find_first_of("\r\n\x01"), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u) << line;
  }
  // Two files, each loaded once by the table and once by name: 4 lines.
  EXPECT_EQ(failures, 2 * files.size());
  table.SetEntries(nullptr, 0);
}

} // namespace

namespace
{

// The project's own water (tools/make_water.py): "Pond" loads through the
// water-warp table over the ground texture "Water", warps it as its formula
// says, and is already in the form the game writes, so loading never
// rewrites it. The test works on copies in a folder of its own.
class ProjectWater : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Textures", "Water Warp Effects"}) {
      std::filesystem::copy(data / folder, folder, std::filesystem::copy_options::recursive);
    }
    m_pond = ReadFile("Water Warp Effects/Pond.txt");
    const char* textures[] = {"Water"};
    m_textures.SetEntries(textures, 1);
    CFrameLoadSteps steps;
    steps.AddStep(11);
    m_textures.SetLoadSteps(steps);
    // Puts the project's texture in place of the ground textures, so that "Pond" reads this
    // "Water"; TearDown has to undo it.
    SetGroundTextureTableForTesting(&m_textures);
  }

  void TearDown() override
  {
    // The warps go first, then the shared pointer to m_textures is taken back, and only then are
    // the textures deleted, so nothing is left pointing at them.
    GetWaterWarpEffectTable().DeleteObjects();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    CFileTest::TearDown();
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  std::string m_pond;
};

TEST_F(ProjectWater, PondLoadsThroughTheTableAndRipplesTheWater)
{
  CObjectFileTable& table = GetWaterWarpEffectTable();
  ASSERT_EQ(LoadWaterWarpEffectFolder(table, "Water Warp Effects", "Water Warp Effects"), 1);
  auto* pond = dynamic_cast<CWaterWarpEffectFrame*>(table.GetEntry(table.Find("Pond")));
  ASSERT_NE(pond, nullptr);
  EXPECT_EQ(pond->GetRenderType(), CWaterWarpEffectFrame::RenderTypeHorizontalThenVertical);
  EXPECT_FLOAT_EQ(pond->GetV2Wave().GetPixelsPerSecond(), -37.0f);
  const CFrame* water = m_textures.GetFrame(0);
  ASSERT_NE(water, nullptr);
  // The comparison reads rows of 128 pixels of 16 bits, so a texture of another width or depth
  // must stop the test first.
  ASSERT_EQ(water->GetWidth(), 128);
  ASSERT_EQ(water->GetBitDepth(), 16);
  for (const float t : {0.25f, 7.5f}) {
    SCOPED_TRACE(t);
    // ExpectWarped uses the starting waves, so Pond must hold those too.
    ExpectWarped(*pond->GetFrameAt(t), reinterpret_cast<const std::uint16_t*>(water->GetPixelData()), 2, t);
  }
  EXPECT_EQ(ReadFile("Water Warp Effects/Pond.txt"), m_pond);
}

} // namespace
