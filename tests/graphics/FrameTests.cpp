/*
 * Checks the drawing surface with small fixed cases first and random ones last. The fixed cases
 * pin exact results for clipping, fills, offsets and pixel queries, on plain and on run-length
 * pixels. The validation cases take a frame that passes, damage a copy of one of its streams and
 * expect the check to turn false. The random test sends odd rectangles through a guarded
 * destination, directly and through a clipping view over the same memory, and compares the bytes
 * outside the permitted area before and after.
 */
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/GuardedFrame.h"

#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/OffsetClippedProxyFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{

// The coordinates count from the top left of the pixel data, without the frame's offsets, and must
// lie inside a 16-bit frame, as nothing here checks them. The copy through memcpy avoids reading
// bytes through a pointer of another type.
std::uint16_t Pixel16(CFrame& frame, int x, int y)
{
  std::uint16_t v;
  std::memcpy(&v, frame.GetPixelAddress(x, y), 2);
  return v;
}

TEST(FrameInterface, ClipBlitRectsMovesTheSourceWithTheDestination)
{
  // The destination ends at x = -10, wholly left of the clip, so nothing remains to draw and the
  // call answers false.
  CRect source(0, 0, 10, 10), dest(-20, 0, -10, 10);
  EXPECT_FALSE(CFrameInterface::ClipBlitRects(CRect(0, 0, 100, 100), source, dest));
  source = CRect(0, 0, 10, 10);
  // Three destination rows lie above the clip. The top moves from -3 to 0 and the source top must
  // move by the same 3, otherwise the picture would slide instead of being cut.
  dest = CRect(5, -3, 15, 7);
  ASSERT_TRUE(CFrameInterface::ClipBlitRects(CRect(0, 0, 100, 100), source, dest));
  EXPECT_EQ(source.top, 3);
  EXPECT_EQ(dest.top, 0);
}

TEST(FrameInterface, ClipLine)
{
  // The right side of the clip is exclusive: a clip of 0 to 10 leaves 9 as the last column of the
  // line.
  int x1 = -10, y1 = 5, x2 = 20, y2 = 5;
  ASSERT_TRUE(CFrameInterface::ClipLine(CRect(0, 0, 10, 10), x1, y1, x2, y2));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 9);
  // This line runs from y = -5 to y = -1, above the clip over its whole length, and is refused.
  x1 = 1, y1 = -5, x2 = 8, y2 = -1;
  EXPECT_FALSE(CFrameInterface::ClipLine(CRect(0, 0, 10, 10), x1, y1, x2, y2));
  // A diagonal is cut at both ends and must stay on its own slope, so x and y still agree: (0, 0)
  // to (9, 9).
  x1 = -5, y1 = -5, x2 = 15, y2 = 15;
  ASSERT_TRUE(CFrameInterface::ClipLine(CRect(0, 0, 10, 10), x1, y1, x2, y2));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(x2, 9);
  EXPECT_EQ(y2, 9);
}

TEST(Frame, AllocateKeepsPixelsOfTheSameSize)
{
  CFrame frame;
  frame.Create(4, 1, 16);
  // A row of four 16-bit pixels takes 8 bytes, so a pitch of 4 counts pixels and not bytes.
  EXPECT_EQ(frame.GetPitch(), 4);
  EXPECT_NE(frame.GetRowOffsets(), nullptr);
  std::uint8_t* pixels = frame.GetPixelData();
  // A marker byte: it survives the next call only if asking for the same size neither replaces nor
  // clears the pixels.
  pixels[0] = 9;
  EXPECT_EQ(frame.Allocate(4, 1, 16), 4);
  EXPECT_EQ(frame.GetPixelData(), pixels);
  EXPECT_EQ(frame.GetPixelData()[0], 9);
  // A depth of 12 is refused. The call gives 0 and the frame's depth reads 0 afterwards, not the
  // earlier 16.
  EXPECT_EQ(frame.Allocate(5, 1, 12), 0);
  EXPECT_EQ(frame.GetBitDepth(), 0);
  EXPECT_EQ(frame.GetWidthBits(), 2);
}

TEST(Frame, FillRectAtFullAndZeroAlpha)
{
  CFrame frame;
  frame.Create(8, 8, 16);
  // With 0x33 in each byte an untouched 16-bit pixel reads 0x3333, which tells it from a filled
  // one.
  frame.FillBytes(0x33);
  const CColor colour(255, 0, 255, 255);
  // Right and bottom are exclusive, so columns and rows 1 and 2 are filled and pixel (3, 3) keeps
  // the background.
  ASSERT_TRUE(frame.FillRect(CRect(1, 1, 3, 3), &colour));
  EXPECT_EQ(Pixel16(frame, 1, 1), colour.GetPixel16());
  EXPECT_EQ(Pixel16(frame, 3, 3), 0x3333);
  // Zero alpha counts as a successful fill that changes nothing. The rectangle also reaches past
  // all four sides of the frame.
  const CColor invisible(255, 255, 255, 0);
  ASSERT_TRUE(frame.FillRect(CRect(-5, -5, 50, 50), &invisible));
  EXPECT_EQ(Pixel16(frame, 3, 3), 0x3333);
  CFrame wide;
  // FillRect refuses a 32-bit frame and says so through its result.
  wide.Create(2, 2, 32);
  EXPECT_FALSE(wide.FillRect(CRect(0, 0, 2, 2), &colour));
  wide.Fill(&colour);
  wide.Clear();
  EXPECT_EQ(wide.GetPixelData()[0], 0);
}

TEST(Frame, PixelsAndLinesHonourOffsets)
{
  CFrame frame;
  frame.Create(20, 20, 16);
  // Offsets of -10 put the logical point (-10, -10) on the first stored pixel, so logical -10 to 9
  // is visible and logical row 0 is stored row 10.
  frame.SetOffsets(-10, -10);
  // One column left of the visible range. The loop looks at all 20 x 20 pixels, because a write
  // with a wrong address could land in a neighbouring row.
  frame.PutPixel(-11, -10, &kColorWhite);
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(reinterpret_cast<std::uint16_t*>(frame.GetPixelData())[i], 0);
  }
  // Both ends lie outside, so the clipped line must fill stored row 10 from column 0 to column 19.
  frame.DrawLine(-30, 0, 30, 0, &kColorWhite);
  EXPECT_EQ(Pixel16(frame, 0, 10), 0xFFFF);
  EXPECT_EQ(Pixel16(frame, 19, 10), 0xFFFF);
  EXPECT_TRUE(frame.IsPixelSet(9, 0));
  CColor read;
  ASSERT_TRUE(frame.GetPixelColor(9, 0, &read));
  // White is stored as 0xFFFF with 5 bits of red and 6 of green. Read back, the missing low bits
  // are zero: 31 * 8 = 0xF8 and 63 * 4 = 0xFC.
  EXPECT_EQ(read.GetRed(), 0xF8);
  EXPECT_EQ(read.GetGreen(), 0xFC);
  // With exclusive right and bottom sides this outline is one pixel, the first stored one.
  frame.DrawRectOutline(CRect(-10, -10, -9, -9), &kColorWhite);
  EXPECT_EQ(Pixel16(frame, 0, 0), 0xFFFF);
}

TEST(Frame, EncodedPixelQueries)
{
  CFrame frame;
  frame.Create(10, 1, 16);
  auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelData());
  row[3] = 0x1234;
  row[4] = 0x4321;
  SRunLengthOptions options;
  ASSERT_TRUE(EncodeFrameRunLength(frame, options));
  EXPECT_TRUE(frame.IsPixelSet(3, 0));
  EXPECT_FALSE(frame.IsPixelSet(5, 0)); // start + count of the run
  EXPECT_EQ(frame.GetPixelIndex(4, 0), 0x4321u);
  // Column 40 lies past the 10 pixel row. The query answers 0 instead of reading on.
  EXPECT_EQ(frame.GetPixelIndex(40, 0), 0u);
  CFrame packed;
  GraphicsTest::MakePackedSprite16(packed, 12, 4, 3);
  CColor colour;
  EXPECT_TRUE(packed.GetPixelColor(5, 2, &colour));
}

TEST(Frame, CopyFromKeepsOffsetsAndPixels)
{
  CFrame source, copy;
  source.Create(3, 2, 24);
  GraphicsTest::FillRandom(source, 8);
  source.SetOffsets(-1, -2);
  copy.CopyFrom(&source);
  EXPECT_EQ(copy.GetOffsetX(), -1);
  EXPECT_EQ(copy.GetOffsetY(), -2);
  // 18 bytes is the whole picture: 3 x 2 pixels of 3 bytes.
  EXPECT_EQ(std::memcmp(copy.GetPixelData(), source.GetPixelData(), 18), 0);
}

// ---- Validation of run-length frames from outside ----

// Hands the frame a copy of one of its streams, changed by damage.
template <class Damage> bool ValidAfter(CFrame& frame, EFrameStream which, Damage damage)
{
  // The damage gets the bytes, the row offsets and the capacity by reference, so it may change
  // values and also shorten the block.
  const SRunStream stream = frame.GetStream(which);
  std::vector<std::uint8_t> bytes(stream.block, stream.block + stream.size);
  // At least two offsets are copied, even for a frame one row high, since some of the damages
  // write to the second one.
  std::vector<std::uint32_t> rows(stream.rowOffsets, stream.rowOffsets + std::max(frame.GetHeight(), 2));
  std::uint32_t capacity = stream.size;
  damage(bytes, rows, capacity);
  auto* block = new std::uint8_t[bytes.size()];
  std::memcpy(block, bytes.data(), bytes.size());
  auto* table = new std::uint32_t[rows.size()];
  std::memcpy(table, rows.data(), rows.size() * 4);
  // The smaller of the two sizes is passed on, so a damage can understate the block but not claim
  // more memory than was allocated.
  frame.SetStream(which, block, std::min<std::uint32_t>(capacity, static_cast<std::uint32_t>(bytes.size())), table);
  return frame.ValidateRunLengthStreams();
}

TEST(FrameValidation, DamagedStreamsAreRejected)
{
  using Bytes = std::vector<std::uint8_t>;
  using Rows = std::vector<std::uint32_t>;
  struct SDamage {
    const char* what;
    EFrameStream stream;
    void (*damage)(Bytes&, Rows&, std::uint32_t&);
  };
  // A stream begins with its own size, which the first case raises to at least 0xFFFF, far past
  // the block. A row offset of 2 points into that size field. In the fourth case the low seven
  // bits of the run byte say 127, more than the 40 pixels of the row.
  const SDamage cases[] = {
      {"size beyond the block", EFrameStream::Main, [](Bytes& b, Rows&, std::uint32_t&) { b[0] = 0xFF, b[1] = 0xFF; }},
      {"row offset outside", EFrameStream::Main, [](Bytes&, Rows& r, std::uint32_t&) { r[1] = 0x7FFFFFFF; }},
      {"row offset inside the size", EFrameStream::Main, [](Bytes&, Rows& r, std::uint32_t&) { r[0] = 2; }},
      {"row wider than the frame", EFrameStream::Main,
       [](Bytes& b, Rows& r, std::uint32_t&) { b[r[0]] = 0x80 | 0x7F; }},
      {"truncated block", EFrameStream::Main,
       [](Bytes& b, Rows&, std::uint32_t&) {
         // The stored size is rewritten after the cut, so it agrees with the shorter block. The
         // rejection must then come from the last row, whose data ends too early.
         b.erase(b.end() - 3, b.end());
         const auto size = static_cast<std::uint32_t>(b.size());
         std::memcpy(b.data(), &size, 4);
       }},
      {"missing alpha bytes", EFrameStream::Alpha,
       [](Bytes& b, Rows& r, std::uint32_t&) {
         // The second row now starts on the last byte of the alpha stream, which leaves it a
         // single byte.
         r[1] = static_cast<std::uint32_t>(b.size()) - 1;
         (void)b;
       }},
  };
  for (const SDamage& c : cases) {
    CFrame frame;
    GraphicsTest::MakePackedSprite16(frame, 40, 6, 11);
    // The undamaged sprite has to pass first, otherwise a later rejection would prove nothing
    // about the damage.
    ASSERT_TRUE(frame.ValidateRunLengthStreams());
    EXPECT_FALSE(ValidAfter(frame, c.stream, c.damage)) << c.what;
  }
  CFrame byteRuns;
  GraphicsTest::MakeByteRunSprite16(byteRuns, 30, 3, 2);
  EXPECT_FALSE(ValidAfter(byteRuns, EFrameStream::Main, [](Bytes& b, Rows& r, std::uint32_t&) {
    // Column 29 is the last one of a row 30 wide, so the start is still valid and the count of 5
    // is what leaves the frame.
    b[r[0]] = 29, b[r[0] + 1] = 5;
  })) << "count past the width";
}

TEST(FrameSafety, SourceClippedPastItsOtherSideDrawsNothing)
{
  CFrame source;
  source.Create(17, 17, 8);
  // The source is 7 and the destination 0, so a single stray pixel shows in the loop below. In the
  // second blit ten columns are cut off on the left, which moves the source's left side from 0 to
  // 10, past its right side at 5.
  source.FillBytes(7);
  CFrame dest;
  dest.Create(41, 6, 8);
  dest.FillBytes(0);
  // The destination reaches far left and down: clipping it moves the source
  // rectangle past its right and bottom sides (a huge negative size).
  EXPECT_FALSE(
      dest.BlitWithBlitter(&source, CRect(5, 14, 10, 32), CRect(-2147483644, -47, 3, 2147483643), &DefaultBlitter()));
  // Only the width goes negative.
  EXPECT_FALSE(dest.BlitWithBlitter(&source, CRect(0, 0, 5, 5), CRect(-10, 0, 20, 5), &DefaultBlitter()));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 41; ++x) {
      ASSERT_EQ(*dest.GetPixelAddress(x, y), 0) << x << "," << y;
    }
  }
}

// ---- Every operation stays inside the frames, whatever the rectangles ----

TEST(FrameSafety, RandomRectanglesStayInsideEveryFrame)
{
  // The fixed seed repeats the same number sequence in each run. Which argument of a call receives
  // which number can still differ between compilers, since C++ leaves the order of evaluating
  // arguments open.
  std::mt19937 random(77);
  // Both ends are included: any(-80, 80) picks among 161 values. A negative low is added in
  // unsigned arithmetic and the cast brings the signed value back.
  auto any = [&](int low, int high) {
    return static_cast<int>(low + random() % static_cast<unsigned>(high - low + 1));
  };
  // Two of the six cases lie within 5 of the limits of int. A rectangle with a side near each
  // limit has a width that does not fit an int, which catches size arithmetic that overflows.
  auto coordinate = [&]() {
    switch (random() % 6) {
    case 0:
      return std::numeric_limits<int>::min() + any(0, 5);
    case 1:
      return std::numeric_limits<int>::max() - any(0, 5);
    default:
      return any(-80, 80);
    }
  };
  std::vector<std::unique_ptr<CFrame>> sources;
  for (int depth : {8, 16, 24, 32}) {
    auto plain = std::make_unique<CFrame>();
    plain->Create(any(1, 40), any(1, 40), depth);
    GraphicsTest::FillRandom(*plain, depth);
    plain->SetOffsets(any(-20, 20), any(-20, 20));
    sources.push_back(std::move(plain));
  }
  for (int depth : {8, 16, 24}) {
    auto encoded = std::make_unique<CFrame>();
    // Widths up to 300 give rows longer than a single byte can count.
    encoded->Create(any(1, 300), any(1, 20), depth);
    GraphicsTest::FillRandom(*encoded, depth + 1);
    SRunLengthOptions options;
    options.targetDepth = 24;
    EncodeFrameRunLength(*encoded, options);
    sources.push_back(std::move(encoded));
  }
  auto packed = std::make_unique<CFrame>();
  GraphicsTest::MakePackedSprite16(*packed, 64, 96, 5);
  packed->SetOffsets(-32, -90);
  sources.push_back(std::move(packed));
  auto banded = std::make_unique<CFrame>();
  GraphicsTest::FillSprite32(*banded, 33, 9, 6);
  SRunLengthOptions mask;
  mask.variant = ERunLengthVariant::Mask;
  EncodeFrameRunLength(*banded, mask);
  sources.push_back(std::move(banded));

  CBlitter* blitters[] = {&DefaultBlitter(), &TransparentMaskBlitter(), &BlendBlackBiasBlitter()};
  for (int depth : {8, 16, 24, 32}) {
    // Beyond staying inside its memory, nothing may change outside the frame
    // (its guard border) nor, when drawn through a clip, outside the clip.
    GraphicsTest::CGuardedFrame guarded(any(1, 50), any(1, 50), depth, static_cast<std::uint32_t>(depth));
    CFrame& dest = guarded.Frame();
    dest.SetOffsets(any(-10, 10), any(-10, 10));
    // The view draws into the same memory as dest, so the guard checks hold for both routes.
    COffsetClippedProxyFrame view(&dest);
    for (int round = 0; round < 400; ++round) {
      // The sides are not put in order: left may exceed right, and the rectangle may be empty.
      const CRect a(coordinate(), coordinate(), coordinate(), coordinate());
      const CRect b(coordinate(), coordinate(), coordinate(), coordinate());
      CFrame& source = *sources[random() % sources.size()];
      CBlitter* blitter = blitters[random() % 3];
      blitter->SetAlpha(random() % 2 == 0 ? 1.0f : 0.5f);
      const CColor colour(any(0, 255), any(0, 255), any(0, 255), any(0, 255));
      // Taking the interface lets the same calls drive the frame and the view. The outline
      // position is drawn anew on each call, so the two passes use different ones.
      auto drawEverything = [&](CFrameInterface& target) {
        target.Blit(&source, a, b, blitter);
        target.DrawFrame(&source, a.left, a.top, blitter);
        target.DrawFrameClipped(&source, a.left, a.top, b, blitter);
        target.DrawFrameRect(&source, a, b.left, b.top, blitter);
        target.FillRect(a, &colour);
        target.ClearRect(b);
        target.DrawLine(a.left, a.top, a.right, a.bottom, &colour);
        target.DrawRectOutline(b, &colour);
        target.PutPixel(a.left, a.top, &colour);
        CColor read;
        target.GetPixelColor(b.left, b.top, &read);
        target.DrawFrameOutline(&source, any(-40, 40), any(-40, 40), &colour);
      };
      drawEverything(dest);
      dest.BlitWithBlitter(&source, a, b, blitter);
      CColor read;
      // The remainder lies between -99 and 99, so the queries fall inside the source as well as
      // beyond its sides.
      source.GetPixelColor(a.left % 100, a.top % 100, &read);
      source.IsPixelSet(any(-40, 40), any(-40, 40));
      source.GetPixelIndex(any(-40, 40), any(-40, 40));
      ASSERT_TRUE(guarded.BorderIsIntact()) << "round " << round;

      // The copy is taken after the earlier drawing, so a difference outside the rectangle can
      // come only from the one draw that follows.
      std::vector<std::uint8_t> before = guarded.Pixels();
      dest.DrawFrameClipped(&source, b.left, b.top, a, blitter);
      ASSERT_TRUE(guarded.SameOutside(before, a)) << "round " << round << ": a draw clipped to its rectangle";

      const int offsetX = any(-10, 10), offsetY = any(-10, 10);
      const int clipLeft = any(-20, 50), clipTop = any(-20, 50);
      // Adding a width and height of 0 or more keeps this clip in order, though it may be empty.
      const CRect clip(clipLeft, clipTop, clipLeft + any(0, 40), clipTop + any(0, 40));
      view.SetOffset(offsetX, offsetY);
      view.SetClipRect(clip);
      before = guarded.Pixels();
      drawEverything(view);
      ASSERT_TRUE(guarded.BorderIsIntact()) << "round " << round << ", through a clip";
      // The clip is given in the view's coordinates, and the offset is subtracted to get the
      // destination's: a left side of 10 with an offset of 4 is column 6 of dest.
      const CRect clipInDest(clip.left - offsetX, clip.top - offsetY, clip.right - offsetX, clip.bottom - offsetY);
      ASSERT_TRUE(guarded.SameOutside(before, clipInDest)) << "round " << round << ", through a clip";
    }
    // The blitters are shared objects, so a half alpha left from the last round would change what
    // later users of them draw.
    for (CBlitter* blitter : blitters) {
      blitter->SetAlpha(1.0f);
    }
  }
}

} // namespace
