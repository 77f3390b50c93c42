/*
 * Turns a plain frame's pixels into run-length streams and puts them back into the same frame.
 * EncodeFrameRunLength picks the layout from the depth and the options. The rows are read from
 * copies, so the frame can take its streams while the source pixels are still needed. One row
 * encoder appends row after row to an SStreamBuilder, which hands the finished block and row table
 * to the frame. 32-bit frames are first split into alpha bands with a stream for each, and the
 * encoding number is set after the streams are in place.
 */
#include "graphics/RunLengthEncoder.h"

#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{

// At 32 bits alpha alone decides, so an opaque black pixel is kept. At the lower depths a pixel is
// transparent when all its bytes are zero, which makes 24-bit black a gap.
bool IsTransparent(const std::uint8_t* p, int depth)
{
  switch (depth) {
  case 8:
    return p[0] == 0;
  case 16:
    return p[0] == 0 && p[1] == 0;
  case 24:
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  default:
    return p[3] == 0;
  }
}

// Copying the bytes avoids a misaligned read. The value is in the machine's byte order, and the
// masks in EncodePackedRunRow put alpha in the top byte.
std::uint32_t Read32(const std::uint8_t* p)
{
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// A stream being assembled: the size placeholder, then the rows.
struct SStreamBuilder {
  // Reserving the size bytes up front makes the first recorded row offset 4, as the block layout
  // demands.
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(4, 0);
  std::vector<std::uint32_t> rowOffsets;

  // Hands the finished block and row table to the frame.
  void InstallInto(CFrame& frame, EFrameStream stream, int height)
  {
    // The size is known only after the last row, and it counts its own four bytes.
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(bytes.data(), &size, 4);
    auto* block = new std::uint8_t[size];
    std::memcpy(block, bytes.data(), size);
    std::uint32_t* table = BuildRowOffsetTable(0, static_cast<std::uint32_t>(height));
    // One offset was recorded per row, so height must be that of the frame the rows came from, or
    // the copy would not match the table.
    std::copy(rowOffsets.begin(), rowOffsets.end(), table);
    frame.SetStream(stream, block, size, table);
  }
};

using RowEncoder = std::function<void(const std::uint8_t* row, std::vector<std::uint8_t>& out)>;

// The offset is taken before the row is appended. Rows differ in length, so a row's start cannot
// be computed later.
SStreamBuilder EncodeRows(const CFrame& source, const RowEncoder& encodeRow)
{
  SStreamBuilder builder;
  for (int y = 0; y < source.GetHeight(); ++y) {
    builder.rowOffsets.push_back(static_cast<std::uint32_t>(builder.bytes.size()));
    encodeRow(source.GetPixelAddress(0, y), builder.bytes);
  }
  return builder;
}

// Keeps the pixels whose alpha lies in (low, high] and zeroes the others.
void KeepAlphaBand(CFrame& frame, int low, int high)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    std::uint8_t* p = frame.GetPixelAddress(0, y);
    for (int x = 0; x < frame.GetWidth(); ++x, p += 4) {
      // The low limit is excluded and the high one included, so bands that share a limit do not
      // overlap: with 229 as the limit, alpha 229 goes to the lower band and 230 to the upper.
      if (!(p[3] > low && p[3] <= std::min(high, 255))) {
        std::memset(p, 0, 4);
      }
    }
  }
}

// Expects a frame that KeepAlphaBand has been through: there a nonzero alpha means a pixel of the
// band.
bool BandHasPixels(const CFrame& frame)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* p = frame.GetPixelAddress(0, y);
    for (int x = 0; x < frame.GetWidth(); ++x, p += 4) {
      if (p[3] != 0) {
        return true;
      }
    }
  }
  return false;
}

void EncodeByteRunStream(CFrame& frame, const CFrame& source, EFrameStream stream)
{
  const int depth = source.GetBitDepth();
  const int width = source.GetWidth();
  SStreamBuilder builder = EncodeRows(source, [&](const std::uint8_t* row, std::vector<std::uint8_t>& out) {
    EncodeByteRunRow(row, depth, width, out);
  });
  builder.InstallInto(frame, stream, source.GetHeight());
}

void EncodePackedRunStream(CFrame& frame, const CFrame& source, EFrameStream stream, EPackedRunRules rules)
{
  const int width = source.GetWidth();
  SStreamBuilder builder = EncodeRows(source, [&](const std::uint8_t* row, std::vector<std::uint8_t>& out) {
    EncodePackedRunRow(row, width, rules, out);
  });
  builder.InstallInto(frame, stream, source.GetHeight());
}

// Each band needs its own copy because filtering destroys the other pixels. A pixel of alpha 200
// survives in the translucent copy and becomes a gap in the other two; alpha 127 or less ends up
// in no stream.
void EncodeBanded(CFrame& frame)
{
  CFrame main, translucent, alpha;
  main.CopyFrom(&frame);
  translucent.CopyFrom(&frame);
  alpha.CopyFrom(&frame);
  KeepAlphaBand(main, 229, 255);
  KeepAlphaBand(translucent, 178, 229);
  KeepAlphaBand(alpha, 127, 178);
  // The main stream is written even when it holds nothing but gaps; the other two exist only when
  // their band has pixels.
  EncodeByteRunStream(frame, main, EFrameStream::Main);
  if (BandHasPixels(translucent)) {
    EncodeByteRunStream(frame, translucent, EFrameStream::Translucent);
  }
  if (BandHasPixels(alpha)) {
    EncodeByteRunStream(frame, alpha, EFrameStream::Alpha);
  }
  frame.SetEncoding(1);
}

void EncodePacked(CFrame& frame, const SRunLengthOptions& options)
{
  CFrame main, translucent;
  main.CopyFrom(&frame);
  translucent.CopyFrom(&frame);
  KeepAlphaBand(main, 250, 255);
  KeepAlphaBand(translucent, 5, 250);
  // Dithering comes after the split, so it changes the main band and leaves the translucent one as
  // it was.
  if (options.ditherRow != nullptr) {
    for (int y = 0; y < main.GetHeight(); ++y) {
      options.ditherRow(main.GetPixelAddress(0, y), main.GetWidth());
    }
  }
  EncodePackedRunStream(frame, main, EFrameStream::Main, EPackedRunRules::Main);
  if (BandHasPixels(translucent)) {
    EncodePackedRunStream(frame, translucent, EFrameStream::Translucent, EPackedRunRules::Translucent);
    // Encoding the band a second time gives the alpha stream a block and row table of its own.
    EncodePackedRunStream(frame, translucent, EFrameStream::Alpha, EPackedRunRules::Translucent);
  }
  frame.SetEncoding(4);
}

} // namespace

// An 8-bit row 0 0 5 7 0 becomes skip 2, count 2, the pixels 5 7, skip 1. A gap of 300 pixels
// becomes 255, 0, 45. The loop always advances, since a count of 0 means a gap starts at x and the
// skip after it is at least 1.
std::size_t EncodeByteRunRow(const std::uint8_t* row, int depth, int width, std::vector<std::uint8_t>& out)
{
  const int pixelBytes = depth / 8;
  auto transparentAt = [&](int x) { return IsTransparent(row + static_cast<std::size_t>(x) * pixelBytes, depth); };
  int x = 0;
  int skip = 0;
  while (x + skip < width && skip < 255 && transparentAt(x + skip)) {
    ++skip;
  }
  out.push_back(static_cast<std::uint8_t>(skip));
  x += skip;
  while (x < width) {
    int count = 0;
    // After a skip stopped at 255 inside a longer gap the count is 0.
    while (x + count < width && count < 255 && !transparentAt(x + count)) {
      ++count;
    }
    out.push_back(static_cast<std::uint8_t>(count));
    out.insert(out.end(), row + static_cast<std::size_t>(x) * pixelBytes,
               row + static_cast<std::size_t>(x + count) * pixelBytes);
    x += count;
    skip = 0;
    // After a count stopped at 255 inside a longer stretch the skip is 0.
    while (count < 255 && x + skip < width && skip < 255 && transparentAt(x + skip)) {
      ++skip;
    }
    out.push_back(static_cast<std::uint8_t>(skip));
    x += skip;
  }
  return out.size();
}

void EncodePackedRunRow(const std::uint8_t* row, int width, EPackedRunRules rules, std::vector<std::uint8_t>& out)
{
  // Pixels are compared without the low 3, 2 and 3 bits of their first three bytes, so 8 and 15 in
  // byte 0 count as equal. A repeat run stores its first pixel for them all. Main ignores alpha;
  // Translucent compares its top six bits.
  const std::uint32_t mask = rules == EPackedRunRules::Main ? 0x00F8FCF8u : 0xFCF8FCF8u;
  const int literalLimit = rules == EPackedRunRules::Main ? 3 : 2;
  auto pixel = [&](int x) { return row + 4 * static_cast<std::size_t>(x); };
  auto equal = [&](int a, int b) { return (Read32(pixel(a)) & mask) == (Read32(pixel(b)) & mask); };
  auto transparent = [&](int x) { return pixel(x)[3] == 0; };
  // Pixels from q equal to q's pixel, counted up to limit.
  auto runLength = [&](int q, int limit) {
    int t = 1;
    while (t < limit && equal(q, q + t)) {
      ++t;
    }
    return t;
  };
  int x = 0;
  while (x < width) {
    int skip = 0;
    // Seven bits hold the length, so a gap of 200 pixels becomes skips of 127 and 73.
    while (x + skip < width && skip < 127 && transparent(x + skip)) {
      ++skip;
    }
    if (skip > 0) {
      out.push_back(static_cast<std::uint8_t>(0x80 | skip));
      x += skip;
    }
    // Runs are kept inside the opaque span. The main mask ignores alpha, so a transparent pixel of
    // the same colour could otherwise join a run.
    int spanEnd = x;
    while (spanEnd < width && !transparent(spanEnd)) {
      ++spanEnd;
    }
    while (x < spanEnd) {
      const int k = runLength(x, std::min(63, spanEnd - x));
      if (k >= 2) {
        out.push_back(static_cast<std::uint8_t>(k));
        out.insert(out.end(), pixel(x), pixel(x) + 4);
        x += k;
        continue;
      }
      // The pixel at x differs from its neighbour or ends the span, so it starts a literal. The
      // literal grows until a worthwhile repeat begins: A B C C C gives 0x42 A B, then 0x03 C.
      // Under the main rules a lone pair stays in the literal, so A B B C is one literal of 4.
      int length = 1;
      while (length < 63 && x + length < spanEnd) {
        const int q = x + length;
        const int t = runLength(q, std::min(literalLimit, spanEnd - q));
        if (t >= literalLimit) {
          break;
        }
        // A pair followed directly by another pair starts its own runs.
        if (rules == EPackedRunRules::Main && t == 2 && q + 3 < spanEnd && equal(q + 2, q + 3)) {
          break;
        }
        ++length;
      }
      out.push_back(static_cast<std::uint8_t>(0x40 | length));
      out.insert(out.end(), pixel(x), pixel(x + length));
      x += length;
    }
  }
}

bool EncodeFrameRunLength(CFrame& frame, const SRunLengthOptions& options)
{
  if (frame.GetPixelData() == nullptr) {
    return true;
  }
  const std::uint32_t encoding = frame.GetFormat() & FrameEncodingMask;
  if (encoding != FrameEncodingPlain) {
    return false;
  }
  const int depth = frame.GetBitDepth();
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return false;
  }
  // Read before the frame may be created anew, and set again at the end whichever layout was
  // written.
  const int offsetX = frame.GetOffsetX();
  const int offsetY = frame.GetOffsetY();
  if (depth == 24 && options.targetDepth == 16) {
    // At 32 bits every pixel is opaque, so black pixels stay visible.
    CFrame wide;
    wide.Create(frame.GetWidth(), frame.GetHeight(), 32);
    wide.BlitWithBlitter(&frame, CRect(0, 0, frame.GetWidth(), frame.GetHeight()),
                         CRect(0, 0, frame.GetWidth(), frame.GetHeight()), &DefaultBlitter());
    frame.Create(wide.GetWidth(), wide.GetHeight(), 32);
    // Copied as one block, which relies on both frames keeping 4-byte pixels in rows without
    // padding.
    std::memcpy(frame.GetPixelData(), wide.GetPixelData(),
                static_cast<std::size_t>(wide.GetWidth()) * wide.GetHeight() * 4);
    EncodePacked(frame, options);
  } else if (depth == 32) {
    if (options.variant == ERunLengthVariant::Mask) {
      EncodeBanded(frame);
    } else {
      EncodePacked(frame, options);
    }
  } else {
    CFrame copy;
    copy.CopyFrom(&frame);
    EncodeByteRunStream(frame, copy, EFrameStream::Main);
    frame.SetEncoding(depth == 8 ? 1 : 2);
  }
  frame.SetOffsets(offsetX, offsetY);
  return true;
}
