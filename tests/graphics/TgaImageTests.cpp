// TGA reading and writing, against files that ImageMagick makes and reads.

#include "kit/graphics/ImageTestSupport.h"

#include "core/ContentLog.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ImageTest::CImageFileTest;
using ImageTest::SRgbaImage;

namespace
{

// Filled by the log sinks that two tests install. Their lambdas capture nothing, so the list has
// to live outside the tests, and each test clears it before it counts lines.
std::vector<std::string> g_logLines;

// An 18-byte header followed by optional ID and pixel bytes.
std::vector<std::uint8_t> TgaBytes(int type, int width, int height, int depth, int descriptor,
                                   const std::vector<std::uint8_t>& id, const std::vector<std::uint8_t>& pixels)
{
  // Fields not set below stay zero, among them the colour map type in byte 1, so a caller who
  // wants a colour map must patch the result.
  std::vector<std::uint8_t> bytes(18, 0);
  // The ID length is a single byte, so an ID may hold at most 255 bytes.
  bytes[0] = static_cast<std::uint8_t>(id.size());
  bytes[2] = static_cast<std::uint8_t>(type);
  // Sizes are stored low byte first: a width of 130 becomes 0x82, 0x00, and 0xFFFF fills both
  // bytes.
  bytes[12] = static_cast<std::uint8_t>(width);
  bytes[13] = static_cast<std::uint8_t>(width >> 8);
  bytes[14] = static_cast<std::uint8_t>(height);
  bytes[15] = static_cast<std::uint8_t>(height >> 8);
  bytes[16] = static_cast<std::uint8_t>(depth);
  bytes[17] = static_cast<std::uint8_t>(descriptor);
  bytes.insert(bytes.end(), id.begin(), id.end());
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

std::uint16_t TgaPixel16(const CFrame& frame, int x, int y)
{
  // Copying the two bytes avoids reading a byte buffer through a 16-bit pointer, which alignment
  // and aliasing rules do not allow in general.
  std::uint16_t value;
  std::memcpy(&value, frame.GetPixelAddress(x, y), 2);
  return value;
}

// The pixel data of a TGA we wrote (after the header and any colour map).
std::vector<std::uint8_t> PixelBytesOf(const std::vector<std::uint8_t>& file)
{
  // A colour map here is 256 entries of three bytes, so indexed pixels start at 18 + 768 = 786. An
  // image ID is not allowed for: the file must have none.
  const std::size_t start = 18 + (file[1] == 1 ? 768 : 0);
  return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(start), file.end());
}

// What a frame pixel of the given depth must hold for an RGBA pixel read from
// a file of the given depth.
void ExpectFramePixel(const CFrame& frame, int x, int y, const std::uint8_t* rgba, int fileDepth)
{
  // Frame pixels of 24 and 32 bits are held blue, green, red, so they are compared crosswise with
  // the RGBA input. An ASSERT that fails in here leaves only this helper; the caller's loop goes
  // on with the next pixel.
  const std::uint8_t* p = frame.GetPixelAddress(x, y);
  const bool black = rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0;
  switch (frame.GetBitDepth()) {
  case 16:
    ASSERT_EQ(TgaPixel16(frame, x, y), PackRGB565(rgba[0], rgba[1], rgba[2])) << x << "," << y;
    break;
  case 24:
    ASSERT_EQ(p[0], rgba[2]);
    ASSERT_EQ(p[1], rgba[1]);
    ASSERT_EQ(p[2], rgba[0]) << x << "," << y;
    break;
  case 32:
    ASSERT_EQ(p[0], rgba[2]);
    ASSERT_EQ(p[1], rgba[1]);
    ASSERT_EQ(p[2], rgba[0]) << x << "," << y;
    // A 32-bit file brings its own alpha. A 24-bit file has none, so the reader makes it up: 0 for
    // exact black, 255 for every other colour.
    ASSERT_EQ(p[3], fileDepth == 32 ? rgba[3] : (black ? 0 : 255)) << x << "," << y;
    break;
  default:
    FAIL() << "unexpected depth";
  }
}

// One way of making a file and reading it. The options go to ImageMagick, fileDepth is the depth
// the resulting file must have, and frameDepth is what the reader is asked to convert to. A
// fileDepth of 32 also gives the source image an alpha channel.
struct STgaCase {
  const char* options;
  int fileDepth;
  int frameDepth;
};

class TgaFromImageMagick : public CImageFileTest, public testing::WithParamInterface<STgaCase>
{
};

} // namespace

// ImageMagick both makes the file and decodes it again, and its decoding is the yardstick for our
// reader. Row y is compared with row y for either orientation, so the frame must come out top row
// first however the file stores it.
TEST_P(TgaFromImageMagick, ReadsWhatImageMagickReads)
{
  SKIP_WITHOUT_CONVERT();
  const STgaCase& param = GetParam();
  // Wider than one packet holds, odd sizes.
  const SRgbaImage source = ImageTest::MakeNoiseImage(151, 7, param.fileDepth == 32, 7);
  ASSERT_TRUE(MakeImage(source, param.options, "image.tga"));
  const SRgbaImage expected = ReadBack("image.tga", source.width, source.height);
  // Guards the At() calls below, which need an image of the full size.
  ASSERT_EQ(expected.rgba.size(), source.rgba.size());
  // Makes sure the options really gave the wanted depth; otherwise the alpha rule in
  // ExpectFramePixel would be applied to the wrong kind of file.
  ASSERT_EQ(GetTgaBitDepth("image.tga"), param.fileDepth);

  CFrame frame;
  // The reader returns the depth of the file, not of the frame: a 24-bit file read into a 16-bit
  // frame gives 24. Zero means refused.
  ASSERT_EQ(ReadTgaFile(frame, "image.tga", 0, nullptr, param.frameDepth), param.fileDepth);
  ASSERT_EQ(frame.GetWidth(), source.width);
  ASSERT_EQ(frame.GetHeight(), source.height);
  ASSERT_EQ(frame.GetBitDepth(), param.frameDepth);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      ExpectFramePixel(frame, x, y, expected.At(x, y), param.fileDepth);
    }
  }
}

// Both file depths are read into 32-, 24- or 16-bit frames, packed and unpacked, with and without
// TopLeft. The 24-to-32 case is the one here that needs the made-up alpha.
INSTANTIATE_TEST_SUITE_P(Variants, TgaFromImageMagick,
                         testing::Values(STgaCase{"-compress None", 32, 32}, STgaCase{"-compress RLE", 32, 32},
                                         STgaCase{"-compress RLE -orient TopLeft", 32, 32},
                                         STgaCase{"-compress None -orient TopLeft", 32, 24},
                                         STgaCase{"-alpha off -type TrueColor -compress None", 24, 24},
                                         STgaCase{"-alpha off -type TrueColor -compress RLE", 24, 32},
                                         STgaCase{"-alpha off -type TrueColor -compress RLE -orient TopLeft", 24, 16},
                                         STgaCase{"-compress RLE", 32, 16}));

// The ID length of 200 is above 127, so a reader that took the byte as signed would see -56 and
// start the pixels in the wrong place.
TEST_F(CImageFileTest, ImageIdWrittenByImageMagickIsSkipped)
{
  SKIP_WITHOUT_CONVERT();
  const SRgbaImage source = ImageTest::MakeNoiseImage(9, 4, true, 3);
  ASSERT_TRUE(MakeImage(source, "-set comment " + std::string(200, 'i') + " -compress RLE", "id.tga"));
  const std::vector<std::uint8_t> bytes = ReadBytes("id.tga");
  // The test rests on this: without an ID in the file there would be nothing to skip.
  ASSERT_EQ(bytes[0], 200) << "ImageMagick did not write the comment as the image ID";
  const SRgbaImage expected = ReadBack("id.tga", 9, 4);
  CFrame frame;
  ASSERT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "id.tga", nullptr, 32), 32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      ExpectFramePixel(frame, x, y, expected.At(x, y), 32);
    }
  }
}

TEST(TgaImage, BottomUpAndTopDownRowsLandAsStored)
{
  // Bottom row red, green; top row blue, white.
  const std::vector<std::uint8_t> pixels = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  // Bit 0x20 of the descriptor says that the first stored row is the top one; without it, the
  // first stored row is the bottom one.
  for (const int descriptor : {0, 0x20}) {
    const auto bytes = TgaBytes(2, 2, 2, 24, descriptor, {}, pixels);
    CFrame frame;
    ASSERT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "t.tga", nullptr, 16), 24);
    // The red and green row is stored first, so it lands in frame row 1 when the descriptor is 0
    // and in row 0 when it is 0x20.
    const int red = descriptor == 0 ? 1 : 0;
    const int blue = 1 - red;
    EXPECT_EQ(TgaPixel16(frame, 0, red), 0xF800);
    EXPECT_EQ(TgaPixel16(frame, 1, red), 0x07E0);
    EXPECT_EQ(TgaPixel16(frame, 0, blue), 0x001F);
    EXPECT_EQ(TgaPixel16(frame, 1, blue), 0xFFFF);
  }
}

TEST(TgaImage, ImageIdOf200BytesIsSkippedAndBlackGetsAlphaZero)
{
  const std::vector<std::uint8_t> id(200, 0xEE);
  // Two pixels, pure black and the almost black 1, 1, 1. Only the first may become transparent,
  // which shows that the test is for exact black and not for dark colours.
  const auto bytes = TgaBytes(2, 2, 1, 24, 0, id, {0, 0, 0, 1, 1, 1});
  CFrame frame;
  ASSERT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "t.tga", nullptr, 32), 24);
  const std::uint8_t* p = frame.GetPixelAddress(0, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(p, p + 8), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 1, 1, 255}));
}

TEST(TgaImage, EightBitFramesTakeTheNearestPaletteIndexAndBlackIsZero)
{
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  // Blackening all entries leaves 7 and 9 as the only coloured ones that can be found, and puts
  // exact matches for black at indices other than 0.
  for (int i = 0; i < 256; ++i) {
    palette.SetEntry(i, 0, 0, 0);
  }
  palette.SetEntry(0, 200, 200, 200); // index 0 is never searched
  palette.SetEntry(7, 250, 0, 0);
  palette.SetEntry(9, 0, 0, 250);
  // Red 255 is 5 away from entry 7 and blue 255 is 5 away from entry 9. The black pixel must give
  // 0, although entry 0 is light grey and entry 1 would match it exactly. The alpha of 9 plays no
  // part.
  const auto bytes = TgaBytes(2, 3, 1, 32, 0, {}, {0, 0, 255, 9, 255, 0, 0, 9, 0, 0, 0, 9});
  CFrame frame;
  ASSERT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "t.tga", &palette, 8), 32);
  const std::uint8_t* p = frame.GetPixelAddress(0, 0);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(p[1], 9);
  EXPECT_EQ(p[2], 0);
}

// Type, depth and colour map type are judged together. Type 9 passes with 24 bits and no colour
// map, but is refused with 8 bits and a map; type 2 is refused at 16 bits, or when it claims a
// map.
TEST(TgaImage, HeaderTestAcceptsOnlyTrueColourTypes)
{
  STgaHeader header;
  struct {
    int type, depth, colorMapType;
    bool accepted;
  } cases[] = {{2, 24, 0, true},  {10, 32, 0, true}, {9, 24, 0, true},  {1, 24, 0, false},
               {3, 24, 0, false}, {2, 16, 0, false}, {2, 24, 1, false}, {9, 8, 1, false}};
  for (const auto& c : cases) {
    auto bytes = TgaBytes(c.type, 1, 1, c.depth, 0, {}, {});
    // TgaBytes leaves this byte at zero, so it is set afterwards.
    bytes[1] = static_cast<std::uint8_t>(c.colorMapType);
    EXPECT_EQ(ReadTgaHeader(bytes.data(), bytes.size(), header), c.accepted) << c.type << "/" << c.depth;
  }
  // One byte short of the 18-byte header, with contents that would otherwise pass.
  EXPECT_FALSE(ReadTgaHeader(TgaBytes(2, 1, 1, 24, 0, {}, {}).data(), 17, header));
}

TEST(TgaImage, TruncatedFilesAreRefusedAtEveryLength)
{
  CFrame source;
  // Rows of 130 pixels are longer than the 128 a packet can hold, so each row needs more than one
  // packet and cuts fall inside, between and after packets.
  source.Create(130, 3, 32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 130; ++x) {
      std::uint8_t* p = source.GetPixelAddress(x, y);
      p[0] = static_cast<std::uint8_t>(x / 5);
      p[1] = static_cast<std::uint8_t>(y);
      // Red changes at each step of x, so no two neighbours are equal and the rows offer no runs:
      // the packed file is made of raw packets.
      p[2] = static_cast<std::uint8_t>(x % 3);
      p[3] = 255;
    }
  }
  std::vector<std::uint8_t> rle;
  ASSERT_TRUE(EncodeRleTga(source, rle));
  const std::vector<std::uint8_t> plain = TgaBytes(2, 130, 3, 32, 0, {}, std::vector<std::uint8_t>(130 * 3 * 4, 1));
  for (const std::vector<std::uint8_t>* file : std::initializer_list<const std::vector<std::uint8_t>*>{&rle, &plain}) {
    // Tries each proper prefix, from no bytes at all to a file lacking only its last byte. That
    // last one must fail too, so nothing dispensable may follow the pixel data.
    for (std::size_t length = 0; length < file->size(); ++length) {
      // A copy of exactly that length, so that the sanitizer sees any read past it.
      std::vector<std::uint8_t> cut(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(length));
      CFrame frame;
      ASSERT_EQ(ReadTgaIntoFrame(frame, cut.data(), cut.size(), "cut.tga", nullptr, 32), 0) << length;
    }
    // The complete file must load, which shows that the refusals above came from the cut and not
    // from something else in the file.
    CFrame frame;
    EXPECT_EQ(ReadTgaIntoFrame(frame, file->data(), file->size(), "whole.tga", nullptr, 32), 32);
  }
}

TEST(TgaImage, LyingSizesAndEmptyImagesAreRefused)
{
  // 65535 x 65535 pixels claimed by a file of a few bytes: refused before any allocation.
  for (const int type : {2, 10}) {
    // The claimed image needs 65535 x 65535 x 4 = 17,179,344,900 bytes, more than 32 bits can
    // count, so a size worked out in 32 bits would wrap. As type 10 the five pixel bytes are one
    // run packet, which could never yield more than 128 pixels.
    const auto bytes = TgaBytes(type, 0xFFFF, 0xFFFF, 32, 0, {}, {0x80, 1, 2, 3, 4});
    CFrame frame;
    EXPECT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "big.tga", nullptr, 32), 0);
  }
  // A width of zero needs no pixel data, so a check for missing bytes alone would let this file
  // through.
  const auto empty = TgaBytes(2, 0, 5, 24, 0, {}, {});
  CFrame frame;
  EXPECT_EQ(ReadTgaIntoFrame(frame, empty.data(), empty.size(), "empty.tga", nullptr, 32), 0);
  EXPECT_EQ(ReadTgaIntoFrame(frame, nullptr, 0, "none.tga", nullptr, 32), 0);
}

// A damaged image is refused with the line it breaks in, and the game goes on.
TEST(TgaImage, PacketRunningPastItsRowIsRefusedAndLogged)
{
  // The sink is global, so it is taken out again at the end of the test; otherwise later tests
  // would go on adding lines to g_logLines.
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  // Rows of 2 pixels: a run of 3 in the first row read (the bottom one), and
  // a raw packet of 3 in the second.
  const std::vector<std::uint8_t> runTooLong = {0x82, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<std::uint8_t> rawTooLong = {0x81, 1, 2, 3, 0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  for (const auto& [pixels, line] : {std::pair{runTooLong, 1}, std::pair{rawTooLong, 0}}) {
    g_logLines.clear();
    const auto bytes = TgaBytes(10, 2, 2, 24, 0, {}, pixels);
    CFrame frame;
    EXPECT_EQ(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "bad.tga", nullptr, 24), 0);
    // Comparing the whole list also proves that nothing else was logged for the same file.
    EXPECT_EQ(g_logLines,
              std::vector<std::string>{"bad.tga: The TGA you loaded is corrupt (line " + std::to_string(line) + ")."});
  }
  SetContentLogSink(nullptr);
}

TEST(TgaImage, WriterPacketsFollowTheRules)
{
  // 24 bits: A B C C C -> raw A B, run of three C.
  CFrame frame;
  frame.Create(5, 1, 24);
  const std::uint8_t row24[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  std::memcpy(frame.GetPixelAddress(0, 0), row24, sizeof(row24));
  // Reused for each encoding below, so the encoder must replace what the vector holds; appended
  // output would fail the comparisons.
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeRleTga(frame, file));
  EXPECT_EQ(file[2], 10);
  EXPECT_EQ(file[16], 24);
  // The head 1 means two raw pixels, since the count is stored less one; 0x82 has the run bit set
  // and a count of 2 + 1 = 3, followed by the pixel once.
  EXPECT_EQ(PixelBytesOf(file), (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 0x82, 3, 3, 3}));

  // 8 bits: 5 6 6 6 7 -> raw of four, raw of one; 4 4 9 -> raw of two, raw of one.
  struct {
    // Unlike the 24-bit row above, three equal 8-bit pixels stay raw here: 6 6 6 goes into the
    // packet of the 5 before it, and the 7 starts a packet of its own. Four equal pixels at the
    // start of a row do become a run.
    std::vector<std::uint8_t> row, packets;
  } cases[] = {{{5, 6, 6, 6, 7}, {3, 5, 6, 6, 6, 0, 7}}, {{4, 4, 9}, {1, 4, 4, 0, 9}}, {{8, 8, 8, 8}, {0x83, 8}}};
  for (const auto& c : cases) {
    CFrame indexed;
    indexed.Create(static_cast<int>(c.row.size()), 1, 8);
    std::memcpy(indexed.GetPixelAddress(0, 0), c.row.data(), c.row.size());
    ASSERT_TRUE(EncodeRleTga(indexed, file));
    EXPECT_EQ(file[1], 1);
    EXPECT_EQ(file[2], 9);
    // The colour map has 256 entries, low byte first, of 24 bits each, which is the 768 bytes
    // PixelBytesOf skips.
    EXPECT_EQ(file[5] | (file[6] << 8), 256);
    EXPECT_EQ(file[7], 24);
    // Entry 200 begins at 18 + 600 = 618. A frame that was given no palette is written with entry
    // i as grey level i.
    EXPECT_EQ(file[18 + 3 * 200], 200) << "grey ramp without a palette";
    EXPECT_EQ(PixelBytesOf(file), c.packets);
  }
}

// A row of one colour and the packets it must be split into.
struct SLongRunCase {
  int width;
  std::vector<std::uint8_t> packetHeads; // each packet's first byte, each followed by one pixel
};

TEST(TgaImage, RunsLongerThanAPacketAreSplitAt128Pixels)
{
  // A packet holds at most 128 pixels: its count is the low seven bits plus one.
  const SLongRunCase cases[] = {{128, {0xFF}}, {129, {0xFF, 0x00}}, {300, {0xFF, 0xFF, 0x80 + 43}}};
  // Only the first one, three or four bytes are used, by depth. They all differ, so swapped
  // channels would show.
  const std::uint8_t pixel[] = {9, 8, 7, 6};
  for (const int depth : {8, 24, 32}) {
    const int bytes = depth / 8;
    for (const SLongRunCase& c : cases) {
      SCOPED_TRACE(std::to_string(depth) + " bits, " + std::to_string(c.width) + " pixels");
      CFrame frame;
      frame.Create(c.width, 1, depth);
      for (int x = 0; x < c.width; ++x) {
        std::memcpy(frame.GetPixelAddress(x, 0), pixel, static_cast<std::size_t>(bytes));
      }
      std::vector<std::uint8_t> file;
      ASSERT_TRUE(EncodeRleTga(frame, file));
      std::vector<std::uint8_t> expected;
      for (const std::uint8_t head : c.packetHeads) {
        expected.push_back(head);
        expected.insert(expected.end(), pixel, pixel + bytes);
      }
      EXPECT_EQ(PixelBytesOf(file), expected);
      if (depth == 8) {
        continue; // the reader takes true colour only
      }
      CFrame back;
      ASSERT_EQ(ReadTgaIntoFrame(back, file.data(), file.size(), "long.tga", nullptr, depth), depth);
      ASSERT_EQ(back.GetWidth(), c.width);
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(std::memcmp(back.GetPixelAddress(x, 0), pixel, static_cast<std::size_t>(bytes)), 0) << x;
      }
    }
  }
}

TEST_F(CImageFileTest, WrittenFilesReadBackIdenticallyInImageMagick)
{
  SKIP_WITHOUT_CONVERT();
  // 140 columns of noise, again wider than one packet, so the packet boundary inside a row is
  // checked by a foreign reader too.
  const SRgbaImage source = ImageTest::MakeNoiseImage(140, 5, true, 11);
  for (const int depth : {8, 24, 32}) {
    CFrame frame;
    frame.Create(source.width, source.height, depth);
    if (depth == 8) {
      frame.CreateDefaultPalette();
      for (int i = 0; i < 256; ++i) {
        // The three channels follow different rules, so an exchange of channels shows up. The last
        // one wraps at 256: entry 40 gets 40, 215 and 280 - 256 = 24.
        frame.GetPalette().SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                    static_cast<std::uint8_t>(i * 7));
      }
    }
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        const std::uint8_t* rgba = source.At(x, y);
        std::uint8_t* p = frame.GetPixelAddress(x, y);
        if (depth == 8) {
          // Indexed frames take the red value of the noise as the palette index.
          p[0] = rgba[0];
        } else {
          p[0] = rgba[2];
          p[1] = rgba[1];
          p[2] = rgba[0];
          if (depth == 32) {
            p[3] = rgba[3];
          }
        }
      }
    }
    const std::string name = "written" + std::to_string(depth) + ".tga";
    ASSERT_TRUE(WriteRleTga(frame, name.c_str(), 0));
    // The 8-bit file is packed as well, but it has a colour map, and the probe does not count it
    // as a run-length TGA.
    EXPECT_EQ(IsRleTga(name.c_str()), depth != 8);
    const SRgbaImage back = ReadBack(name, source.width, source.height);
    ASSERT_EQ(back.rgba.size(), source.rgba.size()) << depth;
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        const std::uint8_t* rgba = source.At(x, y);
        const std::uint8_t* seen = back.At(x, y);
        if (depth == 8) {
          std::uint8_t r, g, b;
          // ImageMagick gives back colours, not indices, so the index is first looked up in the
          // palette that was written.
          frame.GetPalette().GetEntry(rgba[0], r, g, b);
          ASSERT_EQ(std::vector<int>({seen[0], seen[1], seen[2]}), std::vector<int>({r, g, b})) << x << "," << y;
        } else {
          ASSERT_EQ(std::vector<int>({seen[0], seen[1], seen[2]}), std::vector<int>({rgba[0], rgba[1], rgba[2]}))
              << depth << ": " << x << "," << y;
          if (depth == 32) {
            ASSERT_EQ(seen[3], rgba[3]);
          }
        }
      }
    }
    // And our reader reads our file back to the same pixels.
    if (depth != 8) {
      CFrame again;
      ASSERT_EQ(ReadTgaFile(again, name.c_str(), 0, nullptr, depth), depth);
      for (int y = 0; y < source.height; ++y) {
        // Going row by row makes no assumption about how rows follow each other in memory. At 24
        // bits a row is 140 x 24 / 8 = 420 bytes.
        ASSERT_EQ(std::memcmp(again.GetPixelAddress(0, y), frame.GetPixelAddress(0, y),
                              static_cast<std::size_t>(source.width) * depth / 8),
                  0);
      }
    }
  }
}

// A 16-bit frame and a frame that was never created must be turned down before a file is opened,
// so that a refused write leaves nothing behind.
TEST_F(CImageFileTest, UnwritableDepthsCreateNoFile)
{
  CFrame frame;
  frame.Create(4, 4, 16);
  EXPECT_FALSE(WriteRleTga(frame, "sixteen.tga", 0));
  EXPECT_FALSE(std::filesystem::exists("sixteen.tga"));
  CFrame empty;
  EXPECT_FALSE(WriteRleTga(empty, "empty.tga", 0));
  EXPECT_FALSE(std::filesystem::exists("empty.tga"));
}

TEST_F(CImageFileTest, FailedWriteKeepsTheOldImageAndReportsFalse)
{
  // The contents need not be an image; they only have to be recognisable afterwards.
  WriteBytes("keep.tga", {1, 2, 3});
  // The writer builds the new image under the name plus ".tmp" and replaces the old one only when
  // that worked. A directory of that name blocks the first step.
  std::filesystem::create_directory("keep.tga.tmp"); // the temporary file cannot be made
  CFrame frame;
  frame.Create(2, 2, 24);
  EXPECT_FALSE(WriteRleTga(frame, "keep.tga", 0));
  EXPECT_EQ(ReadBytes("keep.tga"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(WriteRleTga(frame, "no/such/folder/x.tga", 0));
  EXPECT_FALSE(WriteRleTga(frame, "../outside.tga", 0)) << "names stay under the game folder";
  // With the obstacle gone the same call must succeed, so the failure above was due to the blocked
  // temporary file.
  std::filesystem::remove("keep.tga.tmp");
  EXPECT_TRUE(WriteRleTga(frame, "keep.tga", 0));
  EXPECT_TRUE(IsRleTga("keep.tga"));
  EXPECT_FALSE(std::filesystem::exists("keep.tga.tmp"));
}

// A file that is there but cannot be read is one log line naming it and what
// was wrong; a missing file is its caller's business.
TEST_F(CImageFileTest, RefusedImagesAreNamedInTheLog)
{
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  std::vector<std::uint8_t> noise(300);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    // Byte 2, the image type, becomes 2 x 37 + 11 = 85, which is no accepted type, so this file
    // fails on its header.
    noise[i] = static_cast<std::uint8_t>(i * 37 + 11);
  }
  WriteBytes("noise.tga", noise);
  // This header is valid in itself, so the refusal comes from the later check of the claimed size
  // against the data.
  WriteBytes("huge.tga", TgaBytes(2, 65535, 65535, 32, 0, {}, {1, 2, 3, 4}));
  CFrame frame;
  for (const char* name : {"noise.tga", "huge.tga", "missing.tga"}) {
    EXPECT_EQ(ReadTgaFile(frame, name, 0, nullptr, 32), 0) << name;
  }
  // Three names were read but only two lines may appear, in reading order: missing.tga returns 0
  // as well, yet logs nothing.
  EXPECT_EQ(g_logLines, (std::vector<std::string>{
                            "noise.tga: image refused: not a 24- or 32-bit true-colour TGA",
                            "huge.tga: image refused: the data does not hold the 65535 x 65535 image its header claims",
                        }));
}

TEST_F(CImageFileTest, ProbesReadOnlyTheHeader)
{
  WriteBytes("plain.tga", TgaBytes(2, 1, 1, 32, 0, {}, {1, 2, 3, 4}));
  // The third byte says type 10, but a header cut short must not be believed: the probe answers
  // false and the depth is 0, just as for a missing file.
  WriteBytes("short.tga", {0, 0, 10});
  EXPECT_FALSE(IsRleTga("plain.tga"));
  EXPECT_EQ(GetTgaBitDepth("plain.tga"), 32);
  EXPECT_FALSE(IsRleTga("short.tga"));
  EXPECT_EQ(GetTgaBitDepth("short.tga"), 0);
  EXPECT_FALSE(IsRleTga("missing.tga"));
  EXPECT_EQ(GetTgaBitDepth("missing.tga"), 0);
}

// The encoder must accept a frame whose pixels are held as runs and give the same file, byte for
// byte, as for the plain frame. Zeros are scattered along each row, the first being 0 11 12 0 14
// 15, so the runs are broken up.
TEST(TgaImage, BandedRunFramesAreWrittenAsTheirPlainPixels)
{
  CFrame plain;
  plain.Create(6, 3, 8);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      *plain.GetPixelAddress(x, y) = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 10 + x);
    }
  }
  std::vector<std::uint8_t> expected;
  ASSERT_TRUE(EncodeRleTga(plain, expected));
  CFrame encoded;
  encoded.Create(6, 3, 8);
  encoded.CopyFrom(&plain);
  SRunLengthOptions options;
  options.variant = ERunLengthVariant::Mask;
  ASSERT_TRUE(EncodeFrameRunLength(encoded, options));
  // Checks that the frame really changed its format; if it were still plain, the comparison below
  // would prove nothing.
  ASSERT_EQ(encoded.GetFormat() & FrameEncodingMask, FrameEncodingBandedRuns);
  std::vector<std::uint8_t> written;
  ASSERT_TRUE(EncodeRleTga(encoded, written));
  EXPECT_EQ(written, expected);
}
