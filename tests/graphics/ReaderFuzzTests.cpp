// Damaged image and cache files fed to every reader: random byte changes and
// cuts of a valid file, a fixed seed, run under the sanitizers. A reader may
// refuse a case; it must never read or write outside its buffers, and what it
// accepts must draw and answer pixel queries inside its pixels.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/GuardedFrame.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/graphics/SmallScreenDrawing.h"
#include "kit/graphics/TwoRotationModel.h"

#include "core/FileHandle.h"
#include "core/Stream.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/BmpImage.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/ImageFileIo.h"
#include "graphics/MagnifyBlitter.h"
#include "graphics/Model.h"
#include "graphics/NormalScaleBlitter.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/OverlapBlitBlitter.h"
#include "graphics/RasterPolygon.h"
#include "graphics/ResampleBlitter.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"
#include "graphics/TileBlitters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// A damaged copy: a cut, a few random bytes, or a random 16/32-bit field.
// Bytes before keepFrom are only cut, never changed.
Bytes Mutate(const Bytes& good, std::mt19937& random, std::size_t keepFrom = 0)
{
  Bytes bytes = good;
  const int kind = static_cast<int>(random() % 4);
  // A protected prefix is set aside, the tail is damaged as if it were a file of its own, and the
  // two are joined again. The inner call draws its own kind, so the tail may still be cut. Kind 0
  // skips this branch and cuts the whole file, possibly inside the prefix. keepFrom must not
  // exceed the size of good.
  if (kind != 0 && keepFrom != 0) {
    const Bytes tail = Mutate(Bytes(good.begin() + static_cast<std::ptrdiff_t>(keepFrom), good.end()), random);
    bytes.resize(keepFrom);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }
  switch (kind) {
  case 0:
    // The new length runs from 0 to the full size, and the + 1 keeps the divisor above zero for an
    // empty input.
    bytes.resize(random() % (bytes.size() + 1));
    break;
  case 1:
    for (int n = 1 + static_cast<int>(random() % 4); n > 0 && !bytes.empty(); --n) {
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    }
    break;
  case 2: {
    // Fields near the front (headers) are the ones that lie best.
    const std::size_t limit = std::min<std::size_t>(bytes.size(), 64);
    // The offset ends at limit - 4, so even a four-byte value stays inside the vector: with 64
    // bytes or more it is at most 60. Inputs under four bytes pass through unchanged.
    if (limit >= 4) {
      const std::size_t at = random() % (limit - 3);
      // Half the values span all 32 bits and half stay below 70000, up to just past the 65535 that
      // a 16-bit field can hold.
      const std::uint32_t value = random() % 2 == 0 ? static_cast<std::uint32_t>(random()) : random() % 70000;
      std::memcpy(bytes.data() + at, &value, random() % 2 == 0 ? 2 : 4);
    }
    break;
  }
  default:
    if (!bytes.empty()) {
      const std::size_t at = random() % bytes.size();
      // Flips one bit and then cuts at or after it. With 10 bytes and at = 4 the new length is 4
      // to 10, and a length of 4 drops the flipped byte itself.
      bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
      bytes.resize(at + random() % (bytes.size() - at + 1));
    }
    break;
  }
  return bytes;
}

// Draws the frame at its corners and middle of a small 16-bit screen with the
// blitters a loaded frame is drawn with, and asks for every pixel.
void Exercise(CFrame& frame)
{
  GraphicsTest::DrawOnSmallScreen(frame);
  CRect bounds;
  frame.GetBounds(bounds);
  CColor color;
  // The right and bottom of a rectangle lie one past its last pixel, so the loops run one pixel
  // outside the frame on all four sides. The answers are dropped; what counts is that the queries
  // make no bad access.
  for (int y = bounds.top - 1; y <= bounds.bottom; ++y) {
    for (int x = bounds.left - 1; x <= bounds.right; ++x) {
      frame.GetPixelIndex(x, y);
      frame.IsPixelSet(x, y);
      frame.GetPixelColor(x, y, &color);
    }
  }
}

std::string ToString(const Bytes& bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

Bytes FromString(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

// Whether the TGA reader would stop the program on a run-length packet that
// runs past its row (that fatal path has its own test).
bool HasPacketPastRow(const Bytes& bytes)
{
  // Walks the packets without writing pixels. A header that cannot be read, an image type other
  // than the run-length 9 and 10, or an empty image has no packet to judge, so the file goes on to
  // the reader.
  STgaHeader header;
  if (!ReadTgaHeader(bytes.data(), bytes.size(), header) || (header.imageType != 9 && header.imageType != 10) ||
      header.width == 0 || header.height == 0) {
    return false;
  }
  const std::size_t pixelBytes = header.pixelDepth / 8;
  std::size_t at = kTgaHeaderSize + header.idLength;
  for (int y = 0; y < header.height; ++y) {
    int count = 0;
    while (count < header.width) {
      if (at >= bytes.size()) {
        return false;
      }
      const std::uint8_t packet = bytes[at++];
      // The low seven bits hold the pixel count less one, and the high bit marks a repeated pixel:
      // 0x87 is eight pixels stored as one, 0x07 is eight pixels stored singly.
      const int n = (packet & 0x7F) + 1;
      // At 20 of 23 pixels a packet of 3 fills the row exactly and one of 4 passes it. Since n is
      // at least 1, the loop moves on even when pixelBytes is 0.
      if (count + n > header.width) {
        return true;
      }
      at += (packet & 0x80) != 0 ? pixelBytes : n * pixelBytes;
      count += n;
    }
  }
  return false;
}

Bytes MakeTga(int depth, bool runLength, bool topFirst, std::uint32_t seed)
{
  // The 32-bit run-length file comes straight from the encoder. The other forms reuse its header
  // with type, depth and row order replaced, followed by pixel data made to match.
  CFrame image;
  GraphicsTest::FillSprite32(image, 23, 11, seed);
  Bytes bytes;
  EXPECT_TRUE(EncodeRleTga(image, bytes));
  if (!runLength || depth == 24 || topFirst) {
    // Rebuild it uncompressed (or at 24 bits, or top row first) by hand.
    Bytes plain(bytes.begin(), bytes.begin() + kTgaHeaderSize);
    // Byte 2 of a TGA header is the image type, 10 for run-length and 2 for uncompressed true
    // colour; byte 16 is the bits per pixel and byte 17 holds the row order.
    plain[2] = runLength ? 10 : 2;
    plain[16] = static_cast<std::uint8_t>(depth);
    plain[17] = topFirst ? kTgaTopRowFirst : 0;
    CFrame converted;
    converted.Create(23, 11, depth);
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 23; ++x) {
        std::memcpy(converted.GetPixelAddress(x, y), image.GetPixelAddress(x, y), depth / 8);
      }
    }
    if (runLength) {
      Bytes encoded;
      EXPECT_TRUE(EncodeRleTga(converted, encoded));
      plain.insert(plain.end(), encoded.begin() + kTgaHeaderSize, encoded.end());
    } else {
      // Without the top-first flag TGA rows run from the bottom up, so the first row written is y
      // = 10. There is no padding: a row of 23 pixels takes 69 bytes at 24 bits and 92 at 32.
      for (int i = 0; i < 11; ++i) {
        const int y = topFirst ? i : 10 - i;
        const std::uint8_t* row = converted.GetPixelAddress(0, y);
        plain.insert(plain.end(), row, row + 23 * depth / 8);
      }
    }
    return plain;
  }
  return bytes;
}

// GoogleTest builds a new fixture for each test, so the generator starts from the same seed and a
// test sees the same damage whether it runs alone or after others.
class ReaderFuzz : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};
  std::mt19937 m_random{20240611};
};

TEST_F(ReaderFuzz, TgaReaderStaysInsideDamagedFiles)
{
  const Bytes goods[] = {MakeTga(32, true, false, 1), MakeTga(24, true, false, 2), MakeTga(32, false, false, 3),
                         MakeTga(24, false, true, 4)};
  const int depths[] = {8, 16, 24, 32};
  int accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    // The file changes with i and the requested depth with i / 4, so 16 cases in a row go through
    // all pairings: i = 0 to 3 ask for depth 8 from each file, i = 4 to 7 for depth 16.
    const Bytes& good = goods[i % 4];
    const Bytes bytes = Mutate(good, m_random);
    if (HasPacketPastRow(bytes)) {
      continue;
    }
    CFrame frame;
    if (i % 7 == 0) {
      frame.Create(23, 11, 16); // pixels of the same size are reused
    }
    // A copy of exactly the file's bytes, so a read past the end is seen.
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() + 1]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    const int depth = ReadTgaIntoFrame(frame, exact.get(), bytes.size(), "fuzz.tga", nullptr, depths[(i / 4) % 4]);
    // Zero means refused. Otherwise 24 or 32 is expected, even when 8 or 16 was asked for.
    if (depth != 0) {
      ++accepted;
      EXPECT_TRUE(depth == 24 || depth == 32);
      Exercise(frame);
    }
  }
  // Without this the test would also pass if the reader refused everything and no image was
  // exercised.
  EXPECT_GT(accepted, 100);
}

TEST_F(ReaderFuzz, BmpReadersStayInsideDamagedFiles)
{
  std::vector<Bytes> goods;
  for (int depth : {8, 24}) {
    CFrame image;
    image.Create(21, 9, depth);
    GraphicsTest::FillRandom(image, static_cast<std::uint32_t>(depth));
    if (depth == 8) {
      image.CreateDefaultPalette();
    }
    Bytes bytes;
    ASSERT_TRUE(EncodeFrameBmp(image, bytes));
    goods.push_back(bytes);
    if (depth == 8) {
      // The same rows read as 1 and 4 bits per pixel.
      for (std::uint16_t bits : {1, 4}) {
        // Byte 28 of a BMP file is the low byte of the bits-per-pixel field. The row data stays,
        // so there is more of it than the new depth needs: 21 pixels take 24 bytes a row at 8
        // bits, 12 at 4 bits and 4 at 1 bit.
        Bytes low = bytes;
        low[28] = static_cast<std::uint8_t>(bits);
        goods.push_back(low);
      }
    }
  }
  int accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    const Bytes bytes = Mutate(goods[i % goods.size()], m_random);
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() + 1]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    CFrame frame;
    if (i % 5 == 0) {
      frame.Create(21, 9, 16);
    }
    ReadBmpPalette(frame, exact.get(), bytes.size());
    if (ReadFrameBmp(frame, exact.get(), bytes.size(), nullptr)) {
      ++accepted;
      Exercise(frame);
    }
  }
  EXPECT_GT(accepted, 100);
}

TEST_F(ReaderFuzz, FrameFileReaderStaysInsideDamagedRecords)
{
  std::vector<Bytes> goods;
  // Writes the frame to memory, then seeks back and reads the whole stream as one good record. A
  // failed ASSERT_TRUE leaves the lambda but not the test, so the test would go on without that
  // record.
  auto record = [&](CFrame& frame) {
    CFileHandle file;
    file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
    ASSERT_TRUE(frame.WriteFrameFile(file));
    Bytes bytes(static_cast<std::size_t>(file.GetSize()));
    file.Seek(0);
    file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    goods.push_back(bytes);
  };
  {
    CFrame plain;
    plain.Create(13, 7, 16);
    GraphicsTest::FillRandom(plain, 5);
    plain.SetOffsets(-3, -2);
    record(plain);
  }
  {
    CFrame packed;
    GraphicsTest::MakePackedSprite16(packed, 19, 9, 6);
    record(packed);
  }
  {
    CFrame byteRuns;
    GraphicsTest::MakeByteRunSprite16(byteRuns, 17, 8, 7);
    record(byteRuns);
  }
  {
    CFrame banded;
    GraphicsTest::FillSprite32(banded, 15, 8, 8);
    SRunLengthOptions options;
    options.variant = ERunLengthVariant::Mask;
    ASSERT_TRUE(EncodeFrameRunLength(banded, options));
    record(banded);
  }
  {
    CFrame packed32;
    GraphicsTest::FillSprite32(packed32, 15, 8, 9);
    SRunLengthOptions options;
    ASSERT_TRUE(EncodeFrameRunLength(packed32, options));
    record(packed32);
  }
  CRebuildableCacheScope rebuildable(true);
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    const Bytes bytes = Mutate(goods[i % goods.size()], m_random);
    // A buffer of exactly the record's bytes, so a read past the end is seen.
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    // The buffer comes from malloc because it is released with std::free below. An empty case
    // still allocates a byte, as malloc(0) may return null, and skips the copy, as the vector's
    // data may be null too.
    if (!bytes.empty()) {
      std::memcpy(buffer, bytes.data(), bytes.size());
    }
    CFileHandle file;
    file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(bytes.size())), kOpenRead);
    // Switches after every five cases, the number of good records, so each record is read both
    // ways: i = 0 to 4 in place, 5 to 9 not.
    file.SetInPlaceReading((i / goods.size()) % 2 == 0);
    CFrame frame;
    if (frame.ReadFrameFile(file)) {
      ++accepted;
      Exercise(frame);
    }
    // Bytes handed out mean the frame may still point into the file's buffer, even after a refused
    // read. The buffer is taken from the file, the frame is detached, and only then is the memory
    // freed; freeing first would leave the frame with dangling pixels.
    if (file.GetBytesHandedOut() != 0) {
      std::uint8_t* image = file.TakeBuffer();
      frame.DetachFromBuffer(image, bytes.size());
      std::free(image);
    }
  }
  EXPECT_GT(accepted, 100);
}

TEST_F(ReaderFuzz, SequenceAndModelCachesStayInsideDamagedFiles)
{
  CSequence sequence;
  sequence.ResetProperties();
  for (std::uint32_t i = 0; i < 3; ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, 7 + static_cast<int>(i), 5, i + 1);
    sequence.AddFrame(frame);
  }
  ASSERT_TRUE(WriteCacheFile(&sequence, "good.seq16"));
  const Bytes goodSequence = FromString(ReadFile("good.seq16"));
  CModel model;
  GraphicsTest::BuildTwoRotationModel(model);
  ASSERT_TRUE(WriteCacheFile(&model, "good.mdl16"));
  const Bytes goodModel = FromString(ReadFile("good.mdl16"));
  // A damaged name of a list entry or class in the model's own properties
  // still ends the process (see the report); damage starts at its sequences.
  const std::string modelText = ToString(goodModel);
  const std::size_t sequencesAt = modelText.find("Fuzz");
  // Must hold before the offset is used: Mutate takes it as the length of the untouched prefix,
  // and npos would lie far past the end of the file.
  ASSERT_NE(sequencesAt, std::string::npos);

  CRebuildableCacheScope rebuildable(true);
  for (int i = 0; i < 1500; ++i) {
    {
      WriteFile("Cache/Sequences/Fuzz.seq16", ToString(Mutate(goodSequence, m_random)));
      CSequence loaded;
      if (loaded.LoadFile("Sequences", "Fuzz")) {
        for (std::uint32_t f = 0; f < loaded.GetFrameCount(); ++f) {
          if (CFrame* frame = loaded.GetFrame(f)) {
            Exercise(*frame);
          }
        }
      }
    }
    {
      WriteFile("Cache/Models/Fuzz.mdl16", ToString(Mutate(goodModel, m_random, sequencesAt)));
      CModel loaded;
      // The result is not looked at: whatever sequences and frames the model holds after a refused
      // load must be usable too.
      loaded.LoadFile("Models", "Fuzz");
      for (std::uint32_t s = 0; s < loaded.GetSequenceCount(); ++s) {
        if (CRotationSequence* rotation = loaded.GetSequence(s)) {
          for (std::uint32_t f = 0; f < rotation->GetFrameCount(); ++f) {
            if (CFrame* frame = rotation->GetFrame(f)) {
              Exercise(*frame);
            }
          }
        }
      }
    }
  }
}

} // namespace

namespace
{

// Draws again through the view at a random offset and clip (whose corner lies
// up to clipReach pixels in): nothing may change in the guard border or
// outside the clip.
template <class Any, class Draw>
void ExpectClippedDrawStaysInside(GraphicsTest::CGuardedFrame& guarded, COffsetClippedProxyFrame& view, Any& any,
                                  int clipReach, const Draw& drawEverything)
{
  // The clip may start outside the frame, pass its far edge or be empty, as its sides are 0 to 40
  // long.
  const int offsetX = any(-10, 10), offsetY = any(-10, 10);
  const int clipLeft = any(-20, clipReach), clipTop = any(-20, clipReach);
  const CRect clip(clipLeft, clipTop, clipLeft + any(0, 40), clipTop + any(0, 40));
  view.SetOffset(offsetX, offsetY);
  view.SetClipRect(clip);
  // Taken after the caller's unclipped drawing, so the comparison sees just what this second
  // drawing changes.
  const std::vector<std::uint8_t> before = guarded.Pixels();
  drawEverything(view);
  ASSERT_TRUE(guarded.BorderIsIntact()) << "through a clip";
  // The view subtracts its offset from what is drawn, and the clip is in the view's coordinates: a
  // clip from 5 to 25 with offset 10 allows frame columns -5 to 14.
  const CRect clipInDest(clip.left - offsetX, clip.top - offsetY, clip.right - offsetX, clip.bottom - offsetY);
  // A fatal check returns from this helper alone, so the callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  ASSERT_TRUE(guarded.SameOutside(before, clipInDest)) << "through a clip";
}

} // namespace

namespace
{

// Every drawing routine not covered by the frame safety test, with random
// rectangles (huge, negative, empty, partly outside) and frames of every size.
TEST(DrawFuzz, EveryBlitterStaysInsideItsFrames)
{
  std::mt19937 random(4242);
  auto any = [&](int low, int high) {
    // Both bounds are included: any(-5, 5) has 11 outcomes. A negative low wraps in the unsigned
    // sum, and the cast brings it back.
    return static_cast<int>(low + random() % static_cast<unsigned>(high - low + 1));
  };
  auto coordinate = [&]() {
    // A quarter of the coordinates lie within 5 of the ends of int, where adding an offset or
    // taking a width can overflow. The small steps go inward, so the values themselves stay in
    // range.
    switch (random() % 8) {
    case 0:
      return std::numeric_limits<int>::min() + any(0, 5);
    case 1:
      return std::numeric_limits<int>::max() - any(0, 5);
    default:
      return any(-60, 60);
    }
  };
  std::vector<std::unique_ptr<CFrame>> sources;
  for (int depth : {8, 16, 24}) {
    for (int n = 0; n < 3; ++n) {
      auto plain = std::make_unique<CFrame>();
      plain->Create(any(1, 37), any(1, 37), depth);
      GraphicsTest::FillRandom(*plain, static_cast<std::uint32_t>(depth + n));
      plain->SetOffsets(any(-9, 9), any(-9, 9));
      sources.push_back(std::move(plain));
    }
  }
  for (int side : {1, 7, 32}) {
    auto square = std::make_unique<CFrame>(); // lenses are square
    GraphicsTest::MakePackedSprite16(*square, side, side, static_cast<std::uint32_t>(side));
    sources.push_back(std::move(square));
  }
  auto byteRuns = std::make_unique<CFrame>();
  GraphicsTest::MakeByteRunSprite16(*byteRuns, 29, 13, 3);
  sources.push_back(std::move(byteRuns));

  CBlitter* blitters[] = {&NormalScaleBlitter(), &ResampleBlitter(),   &MagnifyBlitter(), &OverlapBlitBlitter(),
                          &WrapTileBlitter(),    &MaskedTileBlitter(), &DefaultBlitter(), &TransparentMaskBlitter()};
  for (int depth : {8, 16, 24}) {
    for (int size = 0; size < 4; ++size) {
      // Nothing may change outside the frame (its guard border) nor, when
      // drawn through a clip, outside the clip.
      GraphicsTest::CGuardedFrame guarded(any(1, 45), any(1, 45), depth, static_cast<std::uint32_t>(depth + size));
      CFrame& dest = guarded.Frame();
      dest.SetOffsets(any(-5, 5), any(-5, 5));
      COffsetClippedProxyFrame view(&dest);
      auto rect = [&]() {
        // One rectangle in four takes four unrelated coordinates, so it may be inverted or wider
        // than an int can express. The others are ordered, with sides of 0 to 70.
        if (random() % 4 == 0) {
          return CRect(coordinate(), coordinate(), coordinate(), coordinate());
        }
        const int left = any(-50, 50), top = any(-50, 50);
        return CRect(left, top, left + any(0, 70), top + any(0, 70));
      };
      for (int round = 0; round < 300; ++round) {
        const CRect a = rect();
        const CRect b = rect();
        CFrame& source = *sources[random() % sources.size()];
        CBlitter* blitter = blitters[random() % std::size(blitters)];
        const CColor colour(any(0, 255), any(0, 255), any(0, 255), any(0, 255));
        // Larger than the greatest int, 2147483647, so a line end turned into int without a check
        // would overflow.
        const float big = 3.0e9f;
        // The remainder keeps the first two ends within -89 to 89 even when the rectangle's corner
        // is near the limits of int.
        const float ends[] = {
            static_cast<float>(a.left % 90), static_cast<float>(a.top % 90), -big, big, 0.49f, -0.51f};
        const float line[] = {ends[random() % 6], ends[random() % 6], ends[random() % 6], ends[random() % 6]};
        auto drawEverything = [&](CFrameInterface& target) {
          target.Blit(&source, a, b, blitter);
          target.DrawFrame(&source, a.left, a.top, blitter);
          target.DrawFrameRect(&source, a, b.left, b.top, blitter);
          target.DrawLineAntialiased(line[0], line[1], line[2], line[3], &colour);
        };
        drawEverything(dest);
        dest.BlitWithBlitter(&source, a, b, blitter);
        ASSERT_TRUE(guarded.BorderIsIntact()) << "round " << round;

        ASSERT_NO_FATAL_FAILURE(ExpectClippedDrawStaysInside(guarded, view, any, 45, drawEverything))
            << "round " << round;
      }
    }
  }
}

} // namespace

namespace
{

// Random convex and non-convex polygons, far outside and across the edges,
// with every fill, and the grey-out blitter at random rectangles.
TEST(DrawFuzz, PolygonsAndGreyOutStayInsideTheirFrames)
{
  std::mt19937 random(99);
  auto any = [&](int low, int high) {
    return static_cast<int>(low + random() % static_cast<unsigned>(high - low + 1));
  };
  CFrame texture;
  texture.Create(13, 9, 16);
  GraphicsTest::FillRandom(texture, 1);
  CFrame sprite;
  GraphicsTest::MakePackedSprite16(sprite, 21, 17, 2);
  CGreyOutEffect greyOut(0.5f, 1.0f);
  for (int depth : {8, 16}) {
    for (int n = 0; n < 6; ++n) {
      GraphicsTest::CGuardedFrame guarded(any(1, 40), any(1, 40), depth, static_cast<std::uint32_t>(depth + n));
      CFrame& dest = guarded.Frame();
      dest.SetOffsets(any(-5, 5), any(-5, 5));
      COffsetClippedProxyFrame view(&dest);
      for (int round = 0; round < 200; ++round) {
        CRasterPolygon polygon;
        polygon.fillType = static_cast<std::int32_t>(random() % 6);
        // Set whatever the fill type, so a fill that samples a texture finds one.
        polygon.texture = &texture;
        polygon.useMmx = random() % 2 == 0;
        const int points = any(0, 7);
        for (int i = 0; i < points; ++i) {
          // One point in eight is thrown a million times further out, up to 1.0e8. The others keep
          // a fraction in sixteenths, so corners also fall between whole pixels.
          const float far = random() % 8 == 0 ? 1.0e6f : 1.0f;
          polygon.AddPoint(far * static_cast<float>(any(-60, 100)) + static_cast<float>(any(0, 15)) / 16.0f,
                           far * static_cast<float>(any(-60, 100)) + static_cast<float>(any(0, 15)) / 16.0f);
        }
        // Chosen outside the lambda, so that the direct and the clipped drawing use the same
        // position.
        const int spriteX = any(-30, 50), spriteY = any(-30, 50);
        if (depth == 16) {
          greyOut.SetAlpha(static_cast<float>(any(0, 10)) / 10.0f);
        }
        auto drawEverything = [&](CFrameInterface& target) {
          RasterizePolygon(polygon, &target);
          if (depth == 16) {
            target.DrawFrame(&sprite, spriteX, spriteY, &greyOut);
          }
        };
        drawEverything(dest);
        ASSERT_TRUE(guarded.BorderIsIntact()) << "round " << round;

        ASSERT_NO_FATAL_FAILURE(ExpectClippedDrawStaysInside(guarded, view, any, 40, drawEverything))
            << "round " << round;
      }
    }
  }
}

} // namespace
