// The frame's own BMP and TGA operations, checked against what ImageMagick reads.

#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ImageTestSupport.h"

#include "graphics/BmpImage.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ImageTest::CImageFileTest;
using ImageTest::SRgbaImage;

namespace
{

std::vector<int> Rgb(const std::uint8_t* rgba)
{
  // Drops the alpha byte. The values are ints so that a failed comparison prints numbers and not
  // characters.
  return {rgba[0], rgba[1], rgba[2]};
}

std::vector<int> Entry(CFrame& frame, int index)
{
  // Returns the same form as Rgb, so a palette entry can be compared directly with a pixel read by
  // ImageMagick.
  std::uint8_t r, g, b;
  frame.GetPalette().GetEntry(index, r, g, b);
  return {r, g, b};
}

void SetPixel16(CFrame& frame, int x, int y, std::uint16_t value)
{
  std::memcpy(frame.GetPixelAddress(x, y), &value, 2);
}

// A 768-byte palette whose entry i is (red, green, blue) = (i, 255 - i, i / 2).
void FillRampPalette(CPaletteValue& palette)
{
  palette.SetKind(PaletteKindPalette);
  // Red equals the index, so no two entries are alike and a colour tells which index it came from:
  // entry 200 is (200, 55, 100).
  for (int i = 0; i < 256; ++i) {
    palette.SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i / 2));
  }
}

// An 8-bit frame with a ramp palette and index x + 10 y at (x, y).
void MakeIndexedFrame(CFrame& frame, int width, int height)
{
  frame.Create(width, height, 8);
  frame.CreateDefaultPalette();
  FillRampPalette(frame.GetPalette());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      *frame.GetPixelAddress(x, y) = static_cast<std::uint8_t>(x + 10 * y);
    }
  }
}

class FrameImageFiles : public CImageFileTest
{
};

} // namespace

TEST_F(FrameImageFiles, SixteenBitFrameIsSavedFromATwentyFourBitCopy)
{
  SKIP_WITHOUT_CONVERT();
  CFrame frame;
  frame.Create(6, 3, 16);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The largest value, at (5, 2), is 0x8B56, so the cast to 16 bits loses nothing and the loop
      // below can compute it again as an int.
      SetPixel16(frame, x, y, static_cast<std::uint16_t>(0x1234 * (x + 1) + 0x0F0F * y));
    }
  }
  frame.SetOffsets(-4, 7);
  ASSERT_TRUE(frame.SaveTGA("shot.tga", 0));
  // Saving converts a copy, so offsets and depth of the frame itself must be the same afterwards.
  EXPECT_EQ(frame.GetOffsetX(), -4) << "the hot spot is the frame's own";
  EXPECT_EQ(frame.GetOffsetY(), 7);
  EXPECT_EQ(frame.GetBitDepth(), 16);
  EXPECT_EQ(GetTgaBitDepth("shot.tga"), 24);
  EXPECT_TRUE(IsRleTga("shot.tga"));

  const SRgbaImage back = ReadBack("shot.tga", 6, 3);
  ASSERT_EQ(back.rgba.size(), 6u * 3 * 4);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      const int v = 0x1234 * (x + 1) + 0x0F0F * y;
      // Expands 5-6-5 bits by shifting only; the low bits stay 0 and are not filled from the high
      // ones. For 0x1234 this gives (16, 68, 160).
      const std::vector<int> expected = {(v >> 8) & 0xF8, ((v >> 5) & 0x3F) << 2, (v << 3) & 0xF8};
      ASSERT_EQ(Rgb(back.At(x, y)), expected) << x << "," << y;
    }
  }
}

TEST_F(FrameImageFiles, OtherDepthsAreWrittenAsTheyAre)
{
  struct SCase {
    int depth;
    int imageType;
  };
  // In the TGA format type 9 is run-length encoded with a colour map and type 10 run-length
  // encoded true colour. The type is byte 2 of the header and the pixel depth byte 16.
  for (const SCase c : {SCase{8, 9}, SCase{24, 10}, SCase{32, 10}}) {
    CFrame frame;
    frame.Create(5, 2, c.depth);
    // An 8-bit frame needs a palette, from which the file's colour map is written.
    if (c.depth == 8) {
      frame.CreateDefaultPalette();
    }
    const std::string name = "depth" + std::to_string(c.depth) + ".tga";
    ASSERT_TRUE(frame.SaveTGA(name.c_str(), 0)) << c.depth;
    const std::vector<std::uint8_t> bytes = ReadBytes(name);
    // Makes sure the header is there before its bytes are indexed.
    ASSERT_GE(bytes.size(), kTgaHeaderSize);
    EXPECT_EQ(bytes[2], c.imageType) << c.depth;
    EXPECT_EQ(bytes[16], c.depth);
  }
}

TEST_F(FrameImageFiles, SixteenBitFramesThatCannotBeCopiedWriteNothing)
{
  CFrame empty;
  empty.Create(0, 0, 16);
  EXPECT_FALSE(empty.SaveTGA("empty.tga", 0));
  // Packed runs have no plain copy into 24 bits: refused rather than written black.
  CFrame packed;
  GraphicsTest::MakePackedSprite16(packed, 12, 6, 3);
  ASSERT_EQ(packed.GetBitDepth(), 16);
  EXPECT_FALSE(packed.SaveTGA("packed.tga", 0));
  // A refusal must come before the file is created, so that no empty or half-written one stays
  // behind.
  EXPECT_FALSE(std::filesystem::exists("empty.tga"));
  EXPECT_FALSE(std::filesystem::exists("packed.tga"));
}

TEST_F(FrameImageFiles, SavedBmpReadsBackInImageMagick)
{
  SKIP_WITHOUT_CONVERT();
  CFrame frame;
  MakeIndexedFrame(frame, 5, 3);
  ASSERT_TRUE(frame.SaveBMP("saved.bmp"));
  const SRgbaImage back = ReadBack("saved.bmp", 5, 3);
  ASSERT_EQ(back.rgba.size(), 5u * 3 * 4);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Index x + 10 y is looked up in the frame's palette, so the check covers row order, indices
      // and colour table together.
      ASSERT_EQ(Rgb(back.At(x, y)), Entry(frame, x + 10 * y)) << x << "," << y;
    }
  }
  CFrame sixteen;
  sixteen.Create(2, 2, 16);
  EXPECT_FALSE(sixteen.SaveBMP("sixteen.bmp"));
  EXPECT_FALSE(std::filesystem::exists("sixteen.bmp"));
}

TEST_F(FrameImageFiles, LoadBmpReadsImageMagicksPaletteAndPixels)
{
  SKIP_WITHOUT_CONVERT();
  const SRgbaImage source = ImageTest::MakeNoiseImage(9, 4, false, 21);
  // Nine pixels a row are not a multiple of 4, so the reader also has to skip the padding a BMP
  // row ends with.
  ASSERT_TRUE(MakeImage(source, "-colors 100 -type Palette -compress None", "BMP3:indexed.bmp"));
  // Reducing the noise to 100 colours changes it, so the expected pixels come from the written
  // file and not from source.
  const SRgbaImage expected = ReadBack("indexed.bmp", 9, 4);
  ASSERT_EQ(expected.rgba.size(), source.rgba.size());

  CFrame frame;
  // Set to something else first, so that the 0 checked below shows the reset.
  frame.SetOffsets(3, 3);
  ASSERT_TRUE(frame.LoadBMP("indexed.bmp", true, nullptr));
  ASSERT_EQ(frame.GetBitDepth(), 8);
  ASSERT_EQ(frame.GetWidth(), 9);
  ASSERT_EQ(frame.GetHeight(), 4);
  EXPECT_TRUE(frame.HasPalette());
  EXPECT_EQ(frame.GetOffsetX(), 0) << "the row table is rebuilt for the new pixels";
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Compares colours and not indices, since the order of the palette is up to ImageMagick.
      ASSERT_EQ(Entry(frame, *frame.GetPixelAddress(x, y)), Rgb(expected.At(x, y))) << x << "," << y;
    }
  }
}

TEST_F(FrameImageFiles, LoadBmpFreesTheOldPaletteAndTakesTheGivenOne)
{
  CFrame written;
  MakeIndexedFrame(written, 4, 2);
  ASSERT_TRUE(written.SaveBMP("indexed.bmp"));
  written.Create(4, 2, 24);
  ASSERT_TRUE(written.SaveBMP("truecolour.bmp"));

  // A 24-bit file read with its palette: false, but the pixels come in and
  // the old palette is gone.
  CFrame frame;
  MakeIndexedFrame(frame, 1, 1);
  EXPECT_FALSE(frame.LoadBMP("truecolour.bmp", true, nullptr));
  // The frame was 1 x 1, so a width of 4 proves that the pixels were replaced although the call
  // returned false.
  EXPECT_EQ(frame.GetWidth(), 4);
  EXPECT_FALSE(frame.HasPalette());

  // A given palette is copied in without raising the palette flag.
  CPaletteValue given;
  given.SetKind(PaletteKindPalette);
  given.SetEntry(5, 1, 2, 3);
  CFrame withGiven;
  // With false the file's own palette is not read, so the indices stay as stored: 3 + 10 x 1 = 13.
  ASSERT_TRUE(withGiven.LoadBMP("indexed.bmp", false, &given));
  EXPECT_FALSE(withGiven.HasPalette());
  EXPECT_EQ(Entry(withGiven, 5), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(*withGiven.GetPixelAddress(3, 1), 13) << "no palette of the file to remap from";

  // Read with the file's palette and a given one: indices move to the given palette's nearest.
  CPaletteValue target;
  FillRampPalette(target);
  // Entry 13 of the target no longer has the ramp's colour (13, 242, 6), which now stands only at
  // 200. The nearest match for the file's index 13 is therefore exact, and a pixel left unmapped
  // would show as 13.
  target.SetEntry(13, 0, 0, 0);
  target.SetEntry(200, 13, 242, 6); // entry 13 of the file's ramp moves here
  CFrame remapped;
  ASSERT_TRUE(remapped.LoadBMP("indexed.bmp", true, &target));
  EXPECT_TRUE(remapped.HasPalette());
  EXPECT_EQ(*remapped.GetPixelAddress(3, 1), 200);
  EXPECT_EQ(Entry(remapped, 200), (std::vector<int>{13, 242, 6}));
}

TEST_F(FrameImageFiles, LoadBmpWithTheFramesOwnPaletteKeepsIt)
{
  CFrame written;
  MakeIndexedFrame(written, 4, 2);
  ASSERT_TRUE(written.SaveBMP("indexed.bmp"));
  CFrame frame;
  frame.CreateDefaultPalette();
  FillRampPalette(frame.GetPalette());
  frame.GetPalette().SetEntry(7, 9, 8, 7);
  // The palette passed in is the one the load replaces, so its entries must not be lost before
  // they are copied. The file's entry 7 is (7, 248, 3), so (9, 8, 7) can only be the frame's own.
  ASSERT_TRUE(frame.LoadBMP("indexed.bmp", false, &frame.GetPalette()));
  EXPECT_EQ(Entry(frame, 7), (std::vector<int>{9, 8, 7}));
}

TEST_F(FrameImageFiles, FilesThatCannotBeReadLeaveTheFrameAlone)
{
  CFrame written;
  MakeIndexedFrame(written, 4, 2);
  ASSERT_TRUE(written.SaveBMP("indexed.bmp"));
  const std::vector<std::uint8_t> bytes = ReadBytes("indexed.bmp");
  // 54 header bytes and 256 entries of 4 bytes make 1078; two rows of 4 pixels add 8.
  ASSERT_EQ(bytes.size(), 1078u + 8);
  // Cuts into the last row only: headers and colour table are complete, and the lack shows when
  // the pixels are read.
  WriteBytes("cut.bmp", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3));
  WriteBytes("tiny.bmp", {'B', 'M', 1, 2});
  written.Create(2, 2, 24);
  ASSERT_TRUE(written.SaveBMP("truecolour.bmp"));

  // The three names stand for no file, missing pixels and a header that is too short. Each gets a
  // fresh frame, so nothing carries over from the one before.
  for (const char* name : {"missing.bmp", "cut.bmp", "tiny.bmp"}) {
    CFrame frame;
    MakeIndexedFrame(frame, 3, 3);
    frame.GetPalette().SetEntry(1, 4, 5, 6);
    EXPECT_FALSE(frame.LoadBMP(name, true, nullptr)) << name;
    if (std::string(name) != "cut.bmp") { // its colour table is whole
      EXPECT_FALSE(frame.LoadBMPPalette(name)) << name;
    }
    // Size, a pixel, the flag and a changed entry are all checked, so a load that frees the old
    // content before it knows the file is sound would fail.
    EXPECT_EQ(frame.GetWidth(), 3) << name;
    EXPECT_EQ(*frame.GetPixelAddress(2, 1), 12) << name;
    EXPECT_TRUE(frame.HasPalette()) << name;
    EXPECT_EQ(Entry(frame, 1), (std::vector<int>{4, 5, 6})) << name;
  }
  CFrame frame;
  MakeIndexedFrame(frame, 3, 3);
  EXPECT_FALSE(frame.LoadBMPPalette("truecolour.bmp")) << "only 8-bit files have a palette to read";
  EXPECT_TRUE(frame.HasPalette());
  // Entry 40 still has its ramp colour, so the refused read changed nothing in the palette.
  EXPECT_EQ(Entry(frame, 40), (std::vector<int>{40, 215, 20}));
}

TEST_F(FrameImageFiles, LoadBmpPaletteReplacesOnlyThePalette)
{
  CFrame written;
  MakeIndexedFrame(written, 4, 2);
  // Differs from the ramp's (3, 252, 1), so the entry found later must come from this file.
  written.GetPalette().SetEntry(3, 30, 31, 32);
  ASSERT_TRUE(written.SaveBMP("indexed.bmp"));

  CFrame frame;
  // The frame is 16 bits deep and has no palette: reading one must raise the flag yet leave depth
  // and pixels as they were.
  frame.Create(2, 2, 16);
  SetPixel16(frame, 1, 1, 0xBEEF);
  ASSERT_TRUE(frame.LoadBMPPalette("indexed.bmp"));
  EXPECT_TRUE(frame.HasPalette());
  EXPECT_EQ(Entry(frame, 3), (std::vector<int>{30, 31, 32}));
  EXPECT_EQ(Entry(frame, 200), (std::vector<int>{200, 55, 100}));
  EXPECT_EQ(frame.GetBitDepth(), 16);
  std::uint16_t pixel;
  std::memcpy(&pixel, frame.GetPixelAddress(1, 1), 2);
  EXPECT_EQ(pixel, 0xBEEF);
}
