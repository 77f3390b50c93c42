// The game palette and its cache files.

#include "kit/core/FileSizeLimit.h"
#include "kit/graphics/ImageTestSupport.h"

#include "core/ContentLog.h"
#include "graphics/Blitter.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/BmpImage.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/GamePalette.h"
#include "graphics/PaletteValue.h"
#include "graphics/TgaImage.h"
#include "platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using ImageTest::CImageFileTest;

namespace
{

// A palette of the project's own kind: a colour ramp with black at 0,
// white at 255 and one more pure black entry at 9.
void MakeTestPalette(CFrame& frame)
{
  frame.Create(16, 16, 8);
  frame.CreateDefaultPalette();
  // The ramp gives entry 100 the colour (100, 244, 155), as 500 & 0xFF is 244. Entries 0, 9 and
  // 255 are overwritten afterwards, so this order matters.
  for (int i = 0; i < 256; ++i) {
    frame.GetPalette().SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 5) & 0xFF),
                                static_cast<std::uint8_t>(255 - i));
  }
  frame.GetPalette().SetEntry(0, 0, 0, 0);
  frame.GetPalette().SetEntry(9, 0, 0, 0);
  frame.GetPalette().SetEntry(255, 255, 255, 255);
}

// Gives 0 for a missing file instead of throwing, so a size check on a cache that was not written
// fails with a readable message.
std::uintmax_t SizeOf(const char* path)
{
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// The answer given to each message box, whatever its title. Tests that refuse set it to false.
bool g_answerOk = true;
int g_questionsAsked = 0;
bool AnswerQuestion(const std::string& title, const std::string&, EMessageBoxButtons, bool)
{
  // Other boxes are answered too, but only the palette question is counted.
  if (title == "BAD PALETTE") {
    ++g_questionsAsked;
  }
  return g_answerOk;
}

class GamePaletteTest : public CImageFileTest
{
protected:
  void SetUp() override
  {
    // The base class comes first. The packing tables are shared by the whole process, so an
    // earlier test that loaded a palette would otherwise leave its rounded tables behind. The
    // answer and the counter are reset for the same reason.
    CImageFileTest::SetUp();
    ClearChannelPackingTables();
    std::filesystem::create_directory("Palettes");
    SetMessageBoxHook(&AnswerQuestion);
    g_answerOk = true;
    g_questionsAsked = 0;
  }

  // A failed ASSERT returns from this helper alone, and the calling test runs on. It also needs a
  // function that returns void.
  static void WritePaletteImage(CFrame& frame) { ASSERT_TRUE(WriteFrameBmp(frame, "Palettes/GamePalette.bmp")); }

  static std::filesystem::file_time_type TimeOf(const char* path) { return std::filesystem::last_write_time(path); }
};

// The order pairs each name with the size at the same index in kCacheSizes, so both lists must
// change together.
constexpr const char* kCacheFiles[] = {"Palettes/GamePalette.pal", "Palettes/InvColorTable.pal",
                                       "Palettes/Alpha20_80.pal",  "Palettes/Alpha40_60.pal",
                                       "Palettes/BlackBias.pal",   "Palettes/FadeTable.pal"};
// The first size is the palette itself, 256 entries of 3 bytes.
constexpr std::uintmax_t kCacheSizes[] = {768, 32768, 65536, 65536, 65536, 8192};

} // namespace

TEST_F(GamePaletteTest, BuildsTheCachesOnceAndReusesThem)
{
  CFrame frame;
  MakeTestPalette(frame);
  WritePaletteImage(frame);
  // 0x0821 is a 1 in each channel: 0x0800 + 0x0020 + 0x0001. The same call gives another value
  // after the load, which shows which form is in use.
  EXPECT_EQ(PackRGB565(4, 4, 4), 0x0821) << "shift form before the palette is loaded";

  // True reports a new or changed palette. The later load of the same palette gives false.
  EXPECT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(SizeOf(kCacheFiles[i]), kCacheSizes[i]) << kCacheFiles[i];
  }
  EXPECT_FALSE(GetGamePalette().Differs(frame.GetPalette()));
  // Rounded to the nearest step, 4 * 31 / 255 is 0.49 and gives 0 for red and blue, while 4 * 63 /
  // 255 is 0.99 and gives 1 for green: 0x0020.
  EXPECT_EQ(PackRGB565(4, 4, 4), 0x0020) << "rounded tables afterwards";

  // Black entries other than 0 never give the transparent value.
  EXPECT_EQ(GetPalette16Table()[0], 0u);
  // Entry 9 is pure black and would pack to 0, the value that entry 0 holds, so it becomes 1, the
  // darkest blue.
  EXPECT_EQ(GetPalette16Table()[9], 0x0001u);
  EXPECT_EQ(GetPalette15Table()[9], 0x0001u);
  // Nearest indices never fall on 0, and the fade table at full brightness is the identity.
  EXPECT_NE(GetInverseColorTable().FindNearest(0, 0, 0, 0, 256), 0);
  EXPECT_EQ(GetInverseColorTable().FindNearest(255, 255, 255, 0, 256), 255);
  EXPECT_EQ(GetFadeTable(16)[77], 77);
  // Even at a low level the entries 0 and 255 map to themselves.
  EXPECT_EQ(GetFadeTable(3)[0], 0);
  EXPECT_EQ(GetFadeTable(3)[255], 255);
  EXPECT_EQ(GetAlpha20_80Table().GetKind(), PaletteKindBlend);
  EXPECT_EQ(BlendBlackBiasBlitter().GetPaletteValue()->GetKind(), PaletteKindBlend);
  EXPECT_EQ(GetScaledValueTables().times153[2], 306u);
  // The file must hold the same bytes as the table in memory, or the next start would blend
  // differently from this one.
  std::vector<std::uint8_t> alpha2080 = ReadBytes("Palettes/Alpha20_80.pal");
  EXPECT_EQ(0, std::memcmp(alpha2080.data(), GetAlpha20_80Table().GetData(), 65536));

  // An unchanged write time shows that the second load used the file and did not write it again.
  const auto before = TimeOf("Palettes/InvColorTable.pal");
  EXPECT_FALSE(LoadGamePalette("Palettes", "GamePalette"));
  EXPECT_EQ(TimeOf("Palettes/InvColorTable.pal"), before);
}

TEST_F(GamePaletteTest, MissingOrDamagedCachesAreRebuiltAloneAndTheOthersLoadedUnexamined)
{
  CFrame frame;
  MakeTestPalette(frame);
  WritePaletteImage(frame);
  ASSERT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  // Kept from the first build, so that the rebuilt files can be compared byte for byte.
  const std::vector<std::uint8_t> inverse = ReadBytes("Palettes/InvColorTable.pal");
  const std::vector<std::uint8_t> blend = ReadBytes("Palettes/Alpha20_80.pal");

  std::filesystem::remove("Palettes/Alpha20_80.pal");
  WriteBytes("Palettes/Alpha40_60.pal", std::vector<std::uint8_t>(65536, 7));  // right size: used as it is
  WriteBytes("Palettes/FadeTable.pal", std::vector<std::uint8_t>(8191, 7));    // short: rebuilt
  WriteBytes("Palettes/InvColorTable.pal", std::vector<std::uint8_t>(100, 7)); // short: rebuilt
  WriteBytes("Palettes/BlackBias.pal", std::vector<std::uint8_t>(65535, 7));   // short: rebuilt
  // The result is false although four files are built again: it speaks of the palette, which has
  // not changed.
  EXPECT_FALSE(LoadGamePalette("Palettes", "GamePalette"));

  EXPECT_EQ(ReadBytes("Palettes/Alpha20_80.pal"), blend);
  EXPECT_EQ(ReadBytes("Palettes/InvColorTable.pal"), inverse);
  EXPECT_EQ(SizeOf("Palettes/FadeTable.pal"), 8192u);
  EXPECT_EQ(SizeOf("Palettes/BlackBias.pal"), 65536u);
  // The 7 written above comes back, so a file of the right size is taken without a look at its
  // contents.
  EXPECT_EQ(GetAlpha40_60Table().GetData()[12345], 7);
  // At level 16 the table is the identity. A 7 here would mean that the short file had been used.
  EXPECT_EQ(GetFadeTable(16)[77], 77);
}

TEST_F(GamePaletteTest, ChangingThePaletteRenewsEveryCache)
{
  CFrame frame;
  MakeTestPalette(frame);
  WritePaletteImage(frame);
  ASSERT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  // A plain load would accept this file, since its size is right. Only the changed palette can
  // cause it to be replaced.
  WriteBytes("Palettes/Alpha40_60.pal", std::vector<std::uint8_t>(65536, 7));
  frame.GetPalette().SetEntry(100, 1, 2, 3);
  WritePaletteImage(frame);
  EXPECT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  EXPECT_NE(GetAlpha40_60Table().GetData()[12345], 7) << "the stale table was deleted and rebuilt";
  // The palette cache is the raw 768 bytes of the entries, without a header.
  EXPECT_EQ(ReadBytes("Palettes/GamePalette.pal"),
            std::vector<std::uint8_t>(frame.GetPalette().GetData(), frame.GetPalette().GetData() + 768));
}

TEST_F(GamePaletteTest, MissingPaletteIsBuiltFromTheTgasWhenTheUserAgrees)
{
  // Two images of the project's own: red and blue squares.
  for (const auto& [name, blue, red] : {std::tuple{"a.tga", 0, 200}, std::tuple{"Sub/b.tga", 200, 0}}) {
    // Runs in both passes, which is harmless because an existing folder is not an error.
    std::filesystem::create_directories("Sub");
    CFrame image;
    image.Create(4, 4, 24);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = image.GetPixelAddress(x, y);
        // A 24-bit pixel is stored as blue, green, red, so a.tga has the colour (200, 10, 0) and
        // Sub/b.tga (0, 10, 200).
        p[0] = static_cast<std::uint8_t>(blue);
        p[1] = 10;
        p[2] = static_cast<std::uint8_t>(red);
      }
    }
    ASSERT_TRUE(WriteRleTga(image, name, 0));
  }
  EXPECT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  EXPECT_EQ(g_questionsAsked, 1);
  CFrame written;
  ASSERT_TRUE(ReadFrameBmpFile(written, "Palettes/GamePalette.bmp", nullptr));
  // 16 swatches of 16 pixels make 256 columns. The pixel at (83, 127) lies in swatch column 5 and
  // row 7, so it must hold index 7 * 16 + 5 = 117.
  EXPECT_EQ(written.GetWidth(), 256);
  EXPECT_EQ(*written.GetPixelAddress(16 * 5 + 3, 16 * 7 + 15), 7 * 16 + 5) << "16 x 16 swatches";
  std::uint8_t r, g, b;
  // Entry 255 has to be white, as the sum of its channels can reach 765 in no other way.
  GetGamePalette().GetEntry(255, r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  const int red = GetGamePalette().FindNearest(200, 10, 0, 1, 255);
  GetGamePalette().GetEntry(red, r, g, b);
  // The built palette may miss the colour of the image slightly, so a distance of 4 is allowed.
  EXPECT_NEAR(r, 200, 4);
  EXPECT_NEAR(b, 0, 4);
  // The next start finds the palette in the image and asks nothing.
  EXPECT_FALSE(LoadGamePalette("Palettes", "GamePalette"));
  EXPECT_EQ(g_questionsAsked, 1);
}

// On a full disk the palette is still worked out and every table built in
// memory; each file that could not be written is one log line, and none is
// left behind half written.
TEST_F(GamePaletteTest, AFullDiskCostsOnlyTheFilesAndEachIsLogged)
{
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  {
    // Covers the whole load. There is no palette image yet, so the load asks, is told yes and
    // calculates a palette before it fails to write the files.
    CFileSizeLimitScope full(0);
    EXPECT_TRUE(LoadGamePalette("Palettes", "GamePalette"));
  }
  EXPECT_EQ(g_questionsAsked, 1);
  EXPECT_EQ(GetFadeTable(16)[77], 77);
  EXPECT_EQ(GetInverseColorTable().FindNearest(255, 255, 255, 0, 256), 255);
  EXPECT_EQ(GetAlpha20_80Table().GetKind(), PaletteKindBlend);

  // Eight lines are expected: two for the palette image and one for each of the six caches.
  std::vector<std::string> expected = {
      "Palettes/GamePalette.bmp: palette image missing",
      "Palettes/GamePalette.bmp: palette picture not written (it is calculated again at the next start)"};
  for (const char* cache : kCacheFiles) {
    // The inverse table is named by its path under the game's folder.
    const std::string name = std::strstr(cache, "InvColorTable") != nullptr ? std::string("./") + cache : cache;
    expected.push_back(name + ": cache not written (it is built again at the next start)");
  }
  // Both lists are sorted, so the test fixes which lines appear and how often, but not their
  // order.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  // SetUp made the folder and this test puts nothing in it, so an entry found here comes from the
  // load.
  for (const auto& entry : std::filesystem::directory_iterator("Palettes")) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

// Without a palette the game cannot start: a refused start, not a success.
TEST_F(GamePaletteTest, RefusingToBuildAPaletteEndsTheProgramWithAFailure)
{
  // No palette image exists, so the load has to ask and gets a refusal. It runs in a child
  // process, which must end with code 1.
  g_answerOk = false;
  EXPECT_EXIT(LoadGamePalette("Palettes", "GamePalette"), testing::ExitedWithCode(1), "");
}
