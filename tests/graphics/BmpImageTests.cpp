// BMP reading and writing, against files that ImageMagick makes and reads.

#include "kit/graphics/ImageTestSupport.h"

#include "graphics/BmpImage.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ImageTest::CImageFileTest;
using ImageTest::SRgbaImage;

namespace
{

// Reads four bytes, lowest first. The top byte is made unsigned before the shift, because a byte
// of 0x80 or more would otherwise reach the sign bit of an int. There is no bounds check: the
// caller must make sure that at + 3 lies inside the bytes.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t Pixel16(const CFrame& frame, int x, int y)
{
  // Copying the two bytes avoids reading them through a pointer of another type or alignment.
  std::uint16_t value;
  std::memcpy(&value, frame.GetPixelAddress(x, y), 2);
  return value;
}

// A frame of the given depth filled with a pattern; 8-bit frames get a palette.
void FillPattern(CFrame& frame, int width, int height, int depth)
{
  frame.Create(width, height, depth);
  if (depth == 8) {
    frame.CreateDefaultPalette();
    for (int i = 0; i < 256; ++i) {
      // Entry i is (255 - i, 3i, i) with each part cut to a byte: entry 5 is (250, 15, 5), entry
      // 100 is (155, 44, 100). Tests below rely on these colours, and on entry 0 not being black.
      frame.GetPalette().SetEntry(i, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 3),
                                  static_cast<std::uint8_t>(i));
    }
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = frame.GetPixelAddress(0, y);
    // Only the pixel bytes of a row are written, and each row is addressed afresh, so the pattern
    // does not depend on how far apart the rows lie.
    for (int i = 0; i < width * depth / 8; ++i) {
      row[i] = static_cast<std::uint8_t>(i * 37 + y * 11);
    }
  }
}

// Runs of three pixels in 55 colours: an 8-bit palette image whose RLE8 rows
// are shorter than raw ones.
SRgbaImage RunsImage(int width, int height)
{
  SRgbaImage image{width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At 33 x 5, x / 3 runs from 0 to 10 and each row adds 11, so k takes the 55 values 0 to 54
      // and no colour returns in a later run.
      const int k = y * 11 + x / 3;
      std::uint8_t* p = image.rgba.data() + 4 * (static_cast<std::size_t>(y) * width + x);
      // The factor 37 is odd, so the red bytes of k = 0 to 54 all differ even after the cut to
      // eight bits.
      p[0] = static_cast<std::uint8_t>(k * 37);
      p[1] = static_cast<std::uint8_t>(k * 91);
      p[2] = static_cast<std::uint8_t>(k * 13 + 40);
      p[3] = 255;
    }
  }
  return image;
}

// One way of having ImageMagick write a file: its options, its format prefix and the bit count
// that must come out.
struct SBmpCase {
  const char* options;
  const char* format; // BMP3: writes the 40-byte information header, BMP: a longer one
  int bits;
};

class BmpFromImageMagick : public CImageFileTest, public testing::WithParamInterface<SBmpCase>
{
};

} // namespace

TEST_P(BmpFromImageMagick, ReadsWhatImageMagickReads)
{
  SKIP_WITHOUT_CONVERT();
  const SBmpCase& param = GetParam();
  // A width of 33 is a multiple of neither 2 nor 8, so at 1 and 4 bits the last pixel byte is only
  // partly used, and at each bit count the rows need padding.
  const SRgbaImage source = ImageTest::MakeNoiseImage(33, 5, false, 5);
  ASSERT_TRUE(MakeImage(source, param.options, std::string(param.format) + "image.bmp"));
  const std::vector<std::uint8_t> bytes = ReadBytes("image.bmp");
  // Checked first, because ImageMagick may choose a different bit count than the options suggest,
  // and the case would then test something else.
  ASSERT_EQ(bytes[28], param.bits) << "ImageMagick chose another bit count";
  // The expected colours are read back from the file and not taken from the source, since reducing
  // to 2, 16 or 200 colours changes them.
  const SRgbaImage expected = ReadBack("image.bmp", source.width, source.height);
  ASSERT_EQ(expected.rgba.size(), source.rgba.size());

  CFrame frame;
  ASSERT_TRUE(ReadFrameBmp(frame, bytes.data(), bytes.size(), nullptr));
  ASSERT_EQ(frame.GetWidth(), source.width);
  ASSERT_EQ(frame.GetHeight(), source.height);
  // A frame that was not created beforehand becomes 8-bit, even from a 24-bit file.
  ASSERT_EQ(frame.GetBitDepth(), 8);
  if (param.bits == 24) {
    // Colours: into a 16-bit frame of the same size.
    CFrame sixteen;
    // The depth and size must both be set before the read; that is what makes the reader keep 16
    // bits.
    sixteen.Create(source.width, source.height, 16);
    ASSERT_TRUE(ReadFrameBmp(sixteen, bytes.data(), bytes.size(), nullptr));
    ASSERT_EQ(sixteen.GetBitDepth(), 16);
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        const std::uint8_t* rgba = expected.At(x, y);
        ASSERT_EQ(Pixel16(sixteen, x, y), PackRGB565(rgba[0], rgba[1], rgba[2])) << x << "," << y;
      }
    }
    // A 24-bit file holds colours and not indices, so the table check below does not apply.
    return;
  }
  // Indices: through the file's colour table, which follows the information header.
  const std::size_t table = 14 + U32(bytes, 14);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      // Table entries take four bytes in the order blue, green, red, unused. With a 40-byte
      // information header the table starts at 54, so index 3 begins at byte 66 and its red is
      // byte 68.
      const std::size_t entry = table + 4 * static_cast<std::size_t>(*frame.GetPixelAddress(x, y));
      const std::uint8_t* rgba = expected.At(x, y);
      ASSERT_EQ(std::vector<int>({bytes[entry + 2], bytes[entry + 1], bytes[entry]}),
                std::vector<int>({rgba[0], rgba[1], rgba[2]}))
          << x << "," << y;
    }
  }
  // ReadBmpPalette takes its palette from 8-bit files only, so the smaller bit counts skip this.
  if (param.bits == 8) {
    CFrame palette;
    ASSERT_TRUE(ReadBmpPalette(palette, bytes.data(), bytes.size()));
    std::uint8_t r, g, b;
    palette.GetPalette().GetEntry(*frame.GetPixelAddress(0, 0), r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}),
              std::vector<int>({expected.At(0, 0)[0], expected.At(0, 0)[1], expected.At(0, 0)[2]}));
  }
}

// The palette cases come with both header lengths, so the place of the colour table has to be
// computed from the header, and with both raw and run-length rows.
INSTANTIATE_TEST_SUITE_P(Variants, BmpFromImageMagick,
                         testing::Values(SBmpCase{"-type Bilevel", "BMP3:", 1},
                                         SBmpCase{"-colors 16 -type Palette -compress None", "BMP3:", 4},
                                         SBmpCase{"-colors 200 -type Palette -compress None", "BMP3:", 8},
                                         SBmpCase{"-colors 200 -type Palette -compress None", "BMP:", 8},
                                         SBmpCase{"-colors 200 -type Palette -compress RLE", "BMP3:", 8},
                                         SBmpCase{"-colors 200 -type Palette -compress RLE", "BMP:", 8},
                                         SBmpCase{"-alpha off -type TrueColor", "BMP3:", 24}));

TEST_F(CImageFileTest, RunLengthBmpsFromImageMagickAreRead)
{
  SKIP_WITHOUT_CONVERT();
  struct {
    const char* what;
    SRgbaImage image;
  } cases[] = {
      {"noise, longer than raw rows", ImageTest::MakeNoiseImage(33, 5, false, 5)},
      {"runs, shorter than raw rows", RunsImage(33, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // ImageMagick writes palette images with RLE8 unless told otherwise.
    ASSERT_TRUE(MakeImage(c.image, "-colors 200 -type Palette", "BMP3:rle.bmp"));
    const std::vector<std::uint8_t> bytes = ReadBytes("rle.bmp");
    ASSERT_GE(bytes.size(), 54u);
    // The compression field is at byte 30, and 1 means RLE8. Without this check, raw rows would
    // pass the test without touching the run decoder.
    ASSERT_EQ(U32(bytes, 30), 1u) << "ImageMagick wrote no RLE8 rows";
    const SRgbaImage expected = ReadBack("rle.bmp", 33, 5);
    ASSERT_EQ(expected.rgba.size(), c.image.rgba.size());
    SBmpHeader header;
    EXPECT_EQ(CheckBmpPixels(bytes.data(), bytes.size(), header), EBmpProblem::None);
    CFrame indexed;
    ASSERT_TRUE(ReadFrameBmp(indexed, bytes.data(), bytes.size(), nullptr));
    CFrame frame;
    // The frame starts with a pattern, so a pixel that the read leaves out would most likely show
    // as a wrong colour.
    FillPattern(frame, 33, 5, 16);
    ASSERT_TRUE(ReadFrameBmp(frame, bytes.data(), bytes.size(), nullptr));
    ASSERT_EQ(frame.GetBitDepth(), 16);
    const std::size_t table = 14 + U32(bytes, 14);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 33; ++x) {
        // Indices through the colour table; into 16 bits index 0 is black.
        const int index = *indexed.GetPixelAddress(x, y);
        const std::size_t entry = table + 4 * static_cast<std::size_t>(index);
        const std::uint8_t* rgba = expected.At(x, y);
        ASSERT_EQ(std::vector<int>({bytes[entry + 2], bytes[entry + 1], bytes[entry]}),
                  std::vector<int>({rgba[0], rgba[1], rgba[2]}))
            << x << "," << y;
        // The two reads of the same bytes are compared: the index from the 8-bit frame tells which
        // pixels must be black in the 16-bit one, whatever colour entry 0 has.
        ASSERT_EQ(Pixel16(frame, x, y), index == 0 ? 0 : PackRGB565(rgba[0], rgba[1], rgba[2])) << x << "," << y;
      }
    }
    // The colour table does not depend on how the rows are stored.
    CFrame palette;
    EXPECT_TRUE(ReadBmpPalette(palette, bytes.data(), bytes.size()));
  }
}

TEST(BmpImage, EveryCompressionButNoneIsRefused)
{
  // A 24-bit file: 8-bit files may have run-length rows (compression 1).
  CFrame source;
  FillPattern(source, 5, 3, 24);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(source, file));
  // The list goes up to values with the top bit set, so a reader that looked at only part of the
  // field, or took it as signed, would be caught.
  for (const std::uint32_t compression : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 11u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<std::uint8_t> patched = file;
    for (int i = 0; i < 4; ++i) {
      // The field takes bytes 30 to 33, lowest byte first.
      patched[30 + i] = static_cast<std::uint8_t>(compression >> (8 * i));
    }
    SBmpHeader header;
    CFrame frame;
    EXPECT_EQ(ReadFrameBmp(frame, patched.data(), patched.size(), nullptr), compression == 0) << compression;
    EXPECT_EQ(CheckBmpPixels(patched.data(), patched.size(), header),
              compression == 0 ? EBmpProblem::None : EBmpProblem::Compression)
        << compression;
  }
}

TEST(BmpImage, CheckNamesWhatIsWrongWithAHeader)
{
  CFrame source;
  FillPattern(source, 5, 3, 8);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(source, file));
  // Each case overwrites one header field of a sound 5 x 3 file. The shift binds before the
  // bitwise or, so 'X' | 'M' << 8 puts X first in the file. 0xFFFFFFFD is -3 as a signed height. A
  // width of 60000 passes the size check and fails only for want of data, while 0x10000 is refused
  // as a size. The last case shows that a wrong file size field is ignored.
  struct {
    std::size_t at;
    std::uint32_t value;
    int width; // bytes written
    EBmpProblem problem;
  } cases[] = {
      {0, 'X' | 'M' << 8, 2, EBmpProblem::NotBmp},
      {0, 'B' | 'A' << 8, 2, EBmpProblem::NotBmp},
      {18, 0, 4, EBmpProblem::Size},
      {18, 0x10000, 4, EBmpProblem::Size},
      {22, 0xFFFFFFFD, 4, EBmpProblem::Size},
      {22, 60000, 4, EBmpProblem::Truncated},
      {28, 16, 2, EBmpProblem::BitCount},
      {28, 32, 2, EBmpProblem::BitCount},
      {30, 1, 4, EBmpProblem::DamagedRuns}, // raw rows taken as runs: the first runs past the row
      {30, 2, 4, EBmpProblem::Compression},
      {10, 0xFFFFFFF0, 4, EBmpProblem::Truncated},
      {18, 60000, 4, EBmpProblem::Truncated},
      {2, 0xFFFFFFFF, 4, EBmpProblem::None},
  };
  for (const auto& c : cases) {
    // Each case starts from the sound file, so just one field is wrong at a time.
    std::vector<std::uint8_t> patched = file;
    for (int i = 0; i < c.width; ++i) {
      patched[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    }
    SBmpHeader header;
    const EBmpProblem problem = CheckBmpPixels(patched.data(), patched.size(), header);
    EXPECT_EQ(problem, c.problem) << c.at << " = " << c.value;
    // Each result needs a text, None included.
    EXPECT_NE(std::string(DescribeBmpProblem(problem)), "") << c.at;
  }
  SBmpHeader header;
  // The two headers take 14 + 40 = 54 bytes; with 53 the file is not taken for a bitmap at all.
  EXPECT_EQ(CheckBmpPixels(file.data(), 53, header), EBmpProblem::NotBmp);
}

TEST_F(CImageFileTest, WrittenBmpsReadBackIdenticallyInImageMagick)
{
  SKIP_WITHOUT_CONVERT();
  for (const int depth : {8, 24}) {
    CFrame frame;
    // Seven pixels make rows of 7 or 21 bytes, padded to 8 and 24, so a padding mistake would
    // shift the rows that follow.
    FillPattern(frame, 7, 3, depth);
    const std::string name = "written" + std::to_string(depth) + ".bmp";
    ASSERT_TRUE(WriteFrameBmp(frame, name.c_str()));
    const SRgbaImage back = ReadBack(name, 7, 3);
    ASSERT_EQ(back.rgba.size(), 7u * 3 * 4);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 7; ++x) {
        const std::uint8_t* p = frame.GetPixelAddress(x, y);
        std::uint8_t r, g, b;
        // An 8-bit pixel is looked up in the frame's palette; a 24-bit one is stored as blue,
        // green, red and is read in reverse.
        if (depth == 8) {
          frame.GetPalette().GetEntry(p[0], r, g, b);
        } else {
          r = p[2];
          g = p[1];
          b = p[0];
        }
        ASSERT_EQ(std::vector<int>({back.At(x, y)[0], back.At(x, y)[1], back.At(x, y)[2]}), std::vector<int>({r, g, b}))
            << depth << ": " << x << "," << y;
      }
    }
  }
}

TEST(BmpImage, WrittenLayoutHasTheColourTableAndPaddedRows)
{
  struct {
    int depth;
    // The pixels start at 1078 at both depths. Three 8-bit pixels pad to 4 bytes, so 1078 + 2 * 4
    // = 1086; three 24-bit pixels take 9 bytes and pad to 12, so 1078 + 2 * 12 = 1102.
    std::size_t fileSize, rowSize;
  } cases[] = {{8, 1086, 4}, {24, 1102, 12}};
  for (const auto& c : cases) {
    CFrame frame;
    FillPattern(frame, 3, 2, c.depth);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodeFrameBmp(frame, file));
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), c.fileSize);
    // 14 + 40 bytes of headers and 256 entries of 4 bytes. The 24-bit file carries the table too,
    // so the offset is the same.
    EXPECT_EQ(U32(file, 10), 1078u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(file[28], c.depth);
    for (int row = 0; row < 2; ++row) {
      const std::size_t start = 1078 + row * c.rowSize;
      // Starts after the pixel bytes: one fill byte at 8 bits (3 to 4), three at 24 bits (9 to
      // 12).
      for (std::size_t pad = 3 * c.depth / 8; pad < c.rowSize; ++pad) {
        EXPECT_EQ(file[start + pad], 0) << "fill bytes are zero";
      }
      // Bottom frame row first.
      EXPECT_EQ(file[start], *frame.GetPixelAddress(0, 1 - row));
    }
  }
  // 24-bit frames without a palette still carry the grey ramp.
  CFrame frame;
  frame.Create(1, 1, 24);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(frame, file));
  // Entry 77 starts at 54 + 4 * 77 = 362 and holds equal blue, green and red, then the unused zero
  // byte.
  EXPECT_EQ(std::vector<int>({file[54 + 4 * 77], file[55 + 4 * 77], file[56 + 4 * 77], file[57 + 4 * 77]}),
            std::vector<int>({77, 77, 77, 0}));
}

TEST(BmpImage, EmptyEightBitFrameWritesOnlyHeadersAndOtherDepthsAreRefused)
{
  CFrame empty;
  empty.Create(0, 0, 8);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(empty, file));
  // With no pixels the file still has its full colour table: 54 + 1024 bytes.
  EXPECT_EQ(file.size(), 1078u);
  for (const int depth : {16, 32}) {
    CFrame frame;
    frame.Create(2, 2, depth);
    EXPECT_FALSE(EncodeFrameBmp(frame, file));
  }
}

TEST_F(CImageFileTest, UnwritableBmpDepthCreatesNoFile)
{
  CFrame frame;
  frame.Create(2, 2, 32);
  EXPECT_FALSE(WriteFrameBmp(frame, "deep.bmp"));
  // The depth has to be refused before the file is opened, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists("deep.bmp"));
}

TEST(BmpImage, RowSizesOfSmallBitCounts)
{
  // 1 bit, 33 pixels: 5 bytes, padded to 8; 4 bits, 9 pixels: 5 bytes, padded to 8.
  for (const int bits : {1, 4}) {
    const int width = bits == 1 ? 33 : 9;
    // Built by hand: headers, a table of 256 entries and two rows of 8 bytes, 1094 bytes in all.
    // Fields that are not set below stay zero, the file size among them, and the reader must
    // accept that.
    std::vector<std::uint8_t> file(54 + 1024 + 2 * 8, 0);
    file[0] = 'B';
    file[1] = 'M';
    file[10] = 0x36;
    file[11] = 0x04; // 1078
    file[14] = 40;
    file[18] = static_cast<std::uint8_t>(width);
    file[22] = 2;
    file[28] = static_cast<std::uint8_t>(bits);
    // At 1 bit, 0xFF sets pixels 0 to 7 of the bottom row, which is y = 1, and pixel 8 comes from
    // the next byte. At 4 bits it gives two pixels of 15.
    file[1078] = 0xFF;     // bottom row, first byte
    // 0x80 shows that the high bits come first: at 1 bit only pixel 0 is set, at 4 bits the pixels
    // are 8 and 0.
    file[1078 + 8] = 0x80; // top row, first byte
    CFrame frame;
    ASSERT_TRUE(ReadFrameBmp(frame, file.data(), file.size(), nullptr));
    if (bits == 1) {
      EXPECT_EQ(*frame.GetPixelAddress(7, 1), 1);
      EXPECT_EQ(*frame.GetPixelAddress(8, 1), 0);
      EXPECT_EQ(*frame.GetPixelAddress(0, 0), 1);
      EXPECT_EQ(*frame.GetPixelAddress(1, 0), 0);
    } else {
      EXPECT_EQ(*frame.GetPixelAddress(0, 1), 15);
      EXPECT_EQ(*frame.GetPixelAddress(1, 1), 15);
      EXPECT_EQ(*frame.GetPixelAddress(0, 0), 8);
      EXPECT_EQ(*frame.GetPixelAddress(1, 0), 0);
    }
    // One byte short of the last row: refused.
    file.pop_back();
    // The byte removed is padding and no pixel uses it, yet the last row must be there in full.
    CFrame shortFrame;
    EXPECT_FALSE(ReadFrameBmp(shortFrame, file.data(), file.size(), nullptr));
  }
}

TEST(BmpImage, EightBitFileIntoSixteenBitFrameMapsIndexZeroToBlack)
{
  CFrame source;
  FillPattern(source, 2, 1, 8);
  *source.GetPixelAddress(0, 0) = 0;
  *source.GetPixelAddress(1, 0) = 5;
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(source, file));
  CFrame frame;
  frame.Create(2, 1, 16);
  ASSERT_TRUE(ReadFrameBmp(frame, file.data(), file.size(), nullptr));
  EXPECT_EQ(frame.GetBitDepth(), 16);
  EXPECT_EQ(Pixel16(frame, 0, 0), 0) << "entry 0 of the table is (255, 0, 0) but index 0 stays black";
  // Index 5 through the pattern palette: 255 - 5, 3 * 5 and 5.
  EXPECT_EQ(Pixel16(frame, 1, 0), PackRGB565(250, 15, 5));

  CFrame other;
  other.Create(5, 5, 16);
  ASSERT_TRUE(ReadFrameBmp(other, file.data(), file.size(), nullptr));
  EXPECT_EQ(other.GetBitDepth(), 8) << "a frame of another size becomes 8-bit";
  EXPECT_EQ(other.GetWidth(), 2);
}

TEST(BmpImage, PaletteReadsOnlyFromEightBitFiles)
{
  CFrame source;
  FillPattern(source, 2, 2, 8);
  std::vector<std::uint8_t> file8, file24;
  ASSERT_TRUE(EncodeFrameBmp(source, file8));
  CFrame deep;
  FillPattern(deep, 2, 2, 24);
  ASSERT_TRUE(EncodeFrameBmp(deep, file24));

  CFrame frame;
  frame.CreateDefaultPalette();
  // A marker that differs from the file's entry 3, so a refused read that still changed the
  // palette would be noticed.
  frame.GetPalette().SetEntry(3, 1, 2, 3);
  EXPECT_FALSE(ReadBmpPalette(frame, file24.data(), file24.size()));
  std::uint8_t r, g, b;
  frame.GetPalette().GetEntry(3, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
  ASSERT_TRUE(ReadBmpPalette(frame, file8.data(), file8.size()));
  // Covers the whole palette, so the 256 entries survive the way through the file and back.
  EXPECT_FALSE(frame.GetPalette().Differs(source.GetPalette()));
}

TEST(BmpImage, EightBitFileIsRemappedToTheGivenPalette)
{
  CFrame source;
  source.Create(3, 1, 8);
  source.CreateDefaultPalette();
  source.GetPalette().SetEntry(1, 200, 0, 0);
  source.GetPalette().SetEntry(2, 0, 0, 200);
  const std::uint8_t indices[] = {0, 1, 2};
  std::memcpy(source.GetPixelAddress(0, 0), indices, 3);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeFrameBmp(source, file));

  CPaletteValue target;
  target.SetKind(PaletteKindPalette);
  for (int i = 0; i < 256; ++i) {
    // Grey fills the entries that are not wanted. It is farther from the dark red and dark blue of
    // the source than the two pure colours set next, so only 50 and 40 can be nearest.
    target.SetEntry(i, 128, 128, 128);
  }
  target.SetEntry(40, 0, 0, 255);
  target.SetEntry(50, 255, 0, 0);
  CFrame frame;
  // The frame's palette and the file's table hold the same colours here, so the result does not
  // tell which of them the remapping starts from.
  frame.SetPalette(source.GetPalette());
  ASSERT_TRUE(ReadFrameBmp(frame, file.data(), file.size(), &target));
  const std::uint8_t* p = frame.GetPixelAddress(0, 0);
  // Index 0 stays 0 without a search, (200, 0, 0) goes to the pure red at 50 and (0, 0, 200) to
  // the pure blue at 40.
  EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({0, 50, 40}));

  // A 24-bit file into an 8-bit frame: nearest index from 1, black is 0.
  CFrame colours;
  colours.Create(2, 1, 24);
  // Two pixels in blue, green, red order: black, then a blue of 250.
  const std::uint8_t bgr[] = {0, 0, 0, 250, 0, 0};
  std::memcpy(colours.GetPixelAddress(0, 0), bgr, sizeof(bgr));
  ASSERT_TRUE(EncodeFrameBmp(colours, file));
  CFrame indexed;
  ASSERT_TRUE(ReadFrameBmp(indexed, file.data(), file.size(), &target));
  p = indexed.GetPixelAddress(0, 0);
  EXPECT_EQ(std::vector<int>({p[0], p[1]}), std::vector<int>({0, 40}));
}

TEST(BmpImage, TruncatedAndLyingFilesAreNeverReadPastTheirEnd)
{
  CFrame source;
  FillPattern(source, 5, 3, 8);
  std::vector<std::uint8_t> whole;
  ASSERT_TRUE(EncodeFrameBmp(source, whole));
  // Three rows of 8 bytes follow the 1078 bytes before them, so the lengths 0 to 1101 are tried
  // and each lacks at least the last byte.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // The copy is exactly as long as the cut, so a read past the end leaves the vector's elements
    // and does not land in the rest of the sound file.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    CFrame frame;
    EXPECT_FALSE(ReadFrameBmp(frame, cut.data(), cut.size(), nullptr)) << length;
    CFrame sixteen;
    // A 16-bit frame of the file's size takes the colour conversion path, which needs the same
    // bounds.
    sixteen.Create(5, 3, 16);
    EXPECT_FALSE(ReadFrameBmp(sixteen, cut.data(), cut.size(), nullptr)) << length;
    CFrame palette;
    ReadBmpPalette(palette, cut.data(), cut.size()); // may succeed with black entries; must not overrun
  }
  // Huge or negative sizes and pixel offsets past the end.
  for (const auto& patch : std::vector<std::pair<std::size_t, std::uint32_t>>{
           {18, 0x7FFFFFFF}, {22, 0xFFFFFFFF}, {22, 0}, {10, 0xFFFFFFF0}, {28, 16}}) {
    std::vector<std::uint8_t> lying = whole;
    for (int i = 0; i < 4; ++i) {
      lying[patch.first + i] = static_cast<std::uint8_t>(patch.second >> (8 * i));
    }
    // The patch writes four bytes, so at 28 it also covers the first two bytes of the compression
    // field. They must be zero for the bit count alone to cause the refusal.
    if (patch.first == 28) {
      lying[30] = lying[31] = 0;
    }
    CFrame frame;
    EXPECT_FALSE(ReadFrameBmp(frame, lying.data(), lying.size(), nullptr)) << patch.first;
  }
}
