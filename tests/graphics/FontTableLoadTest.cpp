// The font table over a copy of the project's Fonts folder, which ships glyph
// strips only: a font whose cache file is missing or damaged is built from its
// strip and its cache written; a sound cache is read without the strip. The
// project's fonts drawn one per line are compared with a TGA in
// tests/fixtures/graphics (TAVREL_UPDATE_GOLDEN=1 rewrites it).

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/RasterTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/LittleEndian.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kDataFontNames[] = {
    "Courier",          "Large", "Orvane Small",    "Orvane Small Gold", "Orvane Small Red",
    "Orvane Title Red", "Small", "Zerava Vadodedad"};
constexpr const char* kLargeFontCache = "Cache/Fonts/Large.seq16";

class FontTableLoad : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts", fs::copy_options::recursive);
  }

  // A fresh table over the Fonts folder, as the game fills it.
  static void Fill(CFontTable& table) { table.SetEntries(kDataFontNames, static_cast<int>(std::size(kDataFontNames))); }

  // The glyph height of a strip: the image less its marker row.
  static int StripGlyphHeight(const char* name)
  {
    const std::string strip = ReadFile(std::string("Fonts/-") + name + ".tga");
    return strip.size() < 18 ? 0 : ReadLittle16(reinterpret_cast<const std::uint8_t*>(strip.data()) + 14) - 1;
  }

  // The text drawn with the font on a dark 16-bit frame: the frame's bytes.
  static std::string Drawn(const CFont& font)
  {
    CFrame frame;
    frame.Create(160, 24, 16);
    RasterTest::Fill16(frame, 0x2104);
    font.DrawString(&frame, 2, 2, "Tavrel gap 0123");
    std::string bytes;
    for (int y = 0; y < frame.GetHeight(); ++y) {
      bytes.append(reinterpret_cast<const char*>(frame.GetPixelAddress(0, y)),
                   static_cast<std::size_t>(frame.GetWidth()) * 2);
    }
    return bytes;
  }

  CScreenDepthScope m_screen{16};
};

TEST_F(FontTableLoad, EveryDataFontLoadsWithTheHeightOfItsStrip)
{
  CFontTable table("Fonts");
  Fill(table);
  for (const char* name : kDataFontNames) {
    SCOPED_TRACE(name);
    CFont* font = table.FindFontOrFirst(name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, table.GetFont(table.Find(name)));
    EXPECT_EQ(font->GetFrameCount(), 94u);
    EXPECT_GT(font->GetHeight(), 8);
    EXPECT_EQ(font->GetHeight(), StripGlyphHeight(name));
    EXPECT_GT(font->GetTextWidth("Tavrel", -1), 20);
    EXPECT_TRUE(fs::exists(std::string("Cache/Fonts/") + name + ".seq16"));
  }
}

// Whatever state the cache is in, the table ends with the same glyphs, and a
// cache file that can be read again.
TEST_F(FontTableLoad, AMissingOrDamagedCacheIsBuiltAgainFromTheStrip)
{
  std::string built;
  {
    CFontTable table("Fonts");
    Fill(table);
    built = Drawn(*table.FindFontOrFirst("Large"));
  }
  const std::string sound = ReadFile(kLargeFontCache);
  ASSERT_GT(sound.size(), 100u);
  struct SCacheCase {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"missing", [] { fs::remove(kLargeFontCache); }},
      {"empty", [] { WriteFile(kLargeFontCache, ""); }},
      {"cut short", [&] { WriteFile(kLargeFontCache, sound.substr(0, sound.size() / 2)); }},
      {"header only", [&] { WriteFile(kLargeFontCache, sound.substr(0, 40)); }},
      {"other bytes", [&] { WriteFile(kLargeFontCache, std::string(sound.size(), '\x5a')); }},
      {"sound", [] {}},
  };
  for (const SCacheCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    CFontTable table("Fonts");
    Fill(table);
    CFont* font = table.FindFontOrFirst("Large");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Drawn(*font), built);
    CFont again;
    EXPECT_TRUE(again.LoadFile("Fonts", "Large"));
    EXPECT_EQ(Drawn(again), built);
  }
}

TEST_F(FontTableLoad, ASoundCacheIsReadWithoutTheStrip)
{
  std::string built;
  {
    CFontTable table("Fonts");
    Fill(table);
    built = Drawn(*table.FindFontOrFirst("Large"));
  }
  fs::remove("Fonts/-Large.tga");
  CFontTable table("Fonts");
  Fill(table);
  CFont* font = table.FindFontOrFirst("Large");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HoldsInPlaceBuffer());
  EXPECT_EQ(Drawn(*font), built);
}

// A strip that cannot be read leaves an empty font (nothing drawn, no
// height) and writes no cache; the table goes on with the other fonts.
TEST_F(FontTableLoad, AnUnreadableStripGivesAnEmptyFont)
{
  WriteFile("Fonts/-Large.tga", std::string(300, '\x11'));
  CFontTable table("Fonts");
  Fill(table);
  CFont* large = table.FindFontOrFirst("Large");
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->GetFrameCount(), 0u);
  EXPECT_EQ(large->GetHeight(), 0);
  EXPECT_FALSE(fs::exists(kLargeFontCache));
  EXPECT_GT(table.FindFontOrFirst("Small")->GetHeight(), 8);
}

// Each of the project's fonts writes its own name and a sample: glyphs upright,
// in order, in their colours.
TEST_F(FontTableLoad, TheDataFontsDrawTheirNames)
{
  CFontTable table("Fonts");
  Fill(table);
  CFrame frame;
  frame.Create(320, 190, 16);
  RasterTest::Fill16(frame, 0x2104);
  int y = 2;
  for (const char* name : kDataFontNames) {
    CFont* font = table.FindFontOrFirst(name);
    ASSERT_NE(font, nullptr);
    font->DrawString(&frame, 2, y, (std::string(name) + ": Qjy 0189 {~}").c_str());
    y += font->GetHeight() + 2;
  }
  ASSERT_LE(y, frame.GetHeight());
  CFrame picture;
  GoldenImage::ToRgb24(frame, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/graphics/data_fonts.tga");
}

} // namespace
