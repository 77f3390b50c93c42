/*
 * Draws a rectangle of one frame into another in one of three ways: moving whole rows when the
 * depths match, converting pixel by pixel when they differ, or walking byte-run rows and handing
 * each span to a callback. The constructor registers every routine under its source and
 * destination formats, which is why they all share one signature. Work that needs a palette or the
 * inverse colour table fetches it on each call, so a palette change takes effect at the next draw.
 * The byte-run routines treat the blitter's level differently: some blend with it, one refuses to
 * draw below full alpha and one ignores it.
 */
#include "graphics/DefaultBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/ColorTables.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"

#include <algorithm>

using namespace BlitRoutines;

namespace
{

// Rounded channel reductions: floor(v * 31 / 255 + 0.5) and floor(v * 63 / 255 + 0.5).
inline std::uint32_t Round5(std::uint32_t v)
{
  // Doubling both sides keeps the half in integers: 128 gives (7936 + 255) / 510 = 16, where plain
  // truncation of 15.56 would give 15.
  return (v * 62 + 255) / 510;
}
inline std::uint32_t Round6(std::uint32_t v)
{
  // The same scheme with 2 * 63 = 126: 128 gives (16128 + 255) / 510 = 32, and 255 gives exactly
  // 63, so the result fits six bits.
  return (v * 126 + 255) / 510;
}

inline std::uint16_t Read16(const std::uint8_t* p)
{
  // Going through memcpy allows odd addresses, which occur in byte-run streams because one-byte
  // controls sit between the two-byte pixels.
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void Write16(std::uint8_t* p, std::uint16_t v)
{
  std::memcpy(p, &v, 2);
}

template <int BytesPerPixel>
void CopyRows(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d)
{
  // The size comes from the destination alone, so the source must hold an area just as large at
  // its own corner. The width must not be negative, since the cast would turn it into a huge
  // count.
  const std::size_t rowBytes = static_cast<std::size_t>(d.right - d.left) * BytesPerPixel;
  const CPixelRows<BytesPerPixel> sourceRows(source);
  const CPixelRows<BytesPerPixel> destRows(dest);
  // Taken out of the rectangles once: the copy could write over them, so
  // the compiler would read them again after every row.
  const int rows = d.bottom - d.top;
  const int sourceLeft = s.left;
  const int sourceTop = s.top;
  const int destLeft = d.left;
  const int destTop = d.top;
  // memmove: a frame may be drawn onto itself.
  for (int row = 0; row < rows; ++row) {
    std::memmove(destRows.At(destLeft, destTop + row), sourceRows.At(sourceLeft, sourceTop + row), rowBytes);
  }
}

// The blitter's palette value as a 768-byte palette, or null.
const std::uint8_t* PaletteBytes(CBlitter* blitter)
{
  const CPaletteValue* value = blitter->GetPaletteValue();
  return value->GetKind() == PaletteKindPalette && value->HasData() ? value->GetData() : nullptr;
}

// Channel blend of 24-bit pixels: c + trunc((s - c) * w / 256).
inline std::uint8_t BlendChannel(int dest, int source, int weight)
{
  // The division truncates towards zero, so rising and falling channels round symmetrically: 10
  // towards 7 at weight 128 gives 10 + (-384 / 256) = 9. Weight 256 would reach the source
  // exactly, while 255 stops just short: 0 towards 255 gives 65025 / 256 = 254.
  return static_cast<std::uint8_t>(dest + (source - dest) * weight / 256);
}

inline void Blend24(std::uint8_t* dest, const std::uint8_t* source, int weight)
{
  for (int c = 0; c < 3; ++c) {
    dest[c] = BlendChannel(dest[c], source[c], weight);
  }
}

// An 8-bit index blended over another in RGB, mapped back through the
// inverse colour table.
inline std::uint8_t BlendIndex(std::uint8_t dest, std::uint8_t source, int weight, const std::uint8_t* inverse)
{
  // Neighbouring indices need not be similar colours, so the indices cannot be averaged
  // themselves; both are first looked up as red, green and blue.
  const SChannelArrays& ch = GetChannelArrays();
  const int r = BlendChannel(static_cast<int>(ch.red[dest]), static_cast<int>(ch.red[source]), weight);
  const int g = BlendChannel(static_cast<int>(ch.green[dest]), static_cast<int>(ch.green[source]), weight);
  const int b = BlendChannel(static_cast<int>(ch.blue[dest]), static_cast<int>(ch.blue[source]), weight);
  // The blended colour may not exist in the palette, so 15 bits of it select the index to store.
  // The caller must have checked that the table holds all 32768 entries.
  return inverse[PackRGB555(r, g, b)];
}

// Shared body of the plain and MMX 16-bit byte-run routines. The span routines are chosen once per
// call, so the walk itself tests neither the level nor the processor.
template <bool Mmx>
void RunLength16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  const bool full = AtFullAlpha(blitter);
  // Opaque spans at full alpha use the same copy in both variants; Mmx matters only once a level
  // has to be applied.
  const SpanCopyRoutine main = full ? SpanGeneral::kCopy : (Mmx ? SpanGeneral::kCopyLevelMmx : SpanGeneral::kCopyLevel);
  // Translucent spans carry an alpha for each pixel, so they need a blending routine even at full
  // alpha; the level variants apply the blitter's level as well.
  const SpanCopyAlphaRoutine translucent = full
                                               ? (Mmx ? SpanGeneral::kCopyAlphaMmx : SpanGeneral::kCopyAlpha)
                                               : (Mmx ? SpanGeneral::kCopyAlphaLevelMmx : SpanGeneral::kCopyAlphaLevel);
  // The walker reports the row before the column, while PixelAt takes the column first; the swap
  // happens here.
  auto destPixel = [&](int y, int x) { return reinterpret_cast<std::uint16_t*>(PixelAt(dest, x, y, 2)); };
  WalkByteRunSource(
      source, s, d,
      [&](int y, int x, const std::uint8_t* pixels, int count) {
        main(destPixel(y, x), pixels, static_cast<std::uint32_t>(count));
      },
      [&](int y, int x, const std::uint8_t* pixels, int count, const std::uint8_t* alpha) {
        translucent(destPixel(y, x), pixels, alpha, static_cast<std::uint32_t>(count));
      });
}

} // namespace

namespace BlitRoutines
{

void Copy8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  // The answer is dropped: indices are copied opaquely whatever the level. The other plain copies
  // and conversions do the same.
  AtFullAlpha(blitter);
  CopyRows<1>(source, s, dest, d);
}

void Convert8To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  // The colours come from the shared 16-bit table and not from the blitter's own palette value,
  // unlike the conversions to 24 and 32 bits.
  const std::uint32_t* colours = GetPalette16Table();
  ForEachPixel<1, 2>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    Write16(dp, static_cast<std::uint16_t>(colours[*sp]));
  });
}

void Convert8To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* palette = PaletteBytes(blitter);
  if (palette == nullptr) {
    return; // no palette to take the colours from
  }
  // Three bytes per entry: index 10 copies bytes 30 to 32, and index 255 ends at byte 767, the
  // last of the palette. The channel order is kept as stored.
  ForEachPixel<1, 3>(source, s, dest, d,
                     [&](const std::uint8_t* sp, std::uint8_t* dp) { std::memcpy(dp, palette + 3 * *sp, 3); });
}

void Convert8To32(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* palette = PaletteBytes(blitter);
  if (palette == nullptr) {
    return;
  }
  ForEachPixel<1, 4>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    std::memcpy(dp, palette + 3 * *sp, 3);
    // Palette entries have only three bytes, so the fourth is set here to 255 and never keeps what
    // the destination held.
    dp[3] = 255;
  });
}

void Copy16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  CopyRows<2>(source, s, dest, d);
}

void Convert16To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<2, 3>(source, s, dest, d,
                     [](const std::uint8_t* sp, std::uint8_t* dp) { Convert16To24Pixel(Read16(sp), dp); });
}

void Convert24To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const CPaletteValue& inverse = GetInverseColorTable();
  // The index below has five bits per channel and reaches 32767, so a shorter table would be read
  // past its end. Without a full table the destination stays as it was.
  if (!inverse.HasData() || inverse.GetSize() < 32768) {
    return; // no game palette yet
  }
  const std::uint8_t* table = inverse.GetData();
  // Byte 2 of the pixel becomes the top five bits and byte 0 the lowest. Bytes 0, 128, 255 reduce
  // to 0, 16, 31 and select entry 31744 + 512 + 0 = 32256.
  ForEachPixel<3, 1>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    *dp = table[(Round5(sp[2]) << 10) | (Round5(sp[1]) << 5) | Round5(sp[0])];
  });
}

void Convert24To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<3, 2>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    // Five, six and five bits: bytes 0, 128, 255 give (31 << 11) | (32 << 5) | 0 = 64512. The
    // largest result is 65535, so the cast loses nothing.
    Write16(dp, static_cast<std::uint16_t>((Round5(sp[2]) << 11) | (Round6(sp[1]) << 5) | Round5(sp[0])));
  });
}

void Copy24To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  CopyRows<3>(source, s, dest, d);
}

void Convert24To32(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<3, 4>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    std::memcpy(dp, sp, 3);
    dp[3] = 255;
  });
}

void Copy32To32(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  CopyRows<4>(source, s, dest, d);
}

void RunLength8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  const bool full = AtFullAlpha(blitter);
  const CPaletteValue& inverseTable = GetInverseColorTable();
  // A missing or short table becomes null, which the two callbacks below handle differently:
  // opaque spans can do without blending, translucent ones cannot.
  const std::uint8_t* inverse =
      inverseTable.HasData() && inverseTable.GetSize() >= 32768 ? inverseTable.GetData() : nullptr;
  const int level = blitter->GetLevel();
  WalkByteRunSource(
      source, s, d,
      [&](int y, int x, const std::uint8_t* pixels, int count) {
        std::uint8_t* dp = PixelAt(dest, x, y, 1);
        // Without the table an opaque span is copied at full strength even below full alpha, so
        // the picture still appears.
        if (full || inverse == nullptr) {
          std::memcpy(dp, pixels, static_cast<std::size_t>(count));
          return;
        }
        for (int i = 0; i < count; ++i) {
          dp[i] = BlendIndex(dp[i], pixels[i], level, inverse);
        }
      },
      [&](int y, int x, const std::uint8_t* pixels, int count, const std::uint8_t* alpha) {
        if (inverse == nullptr) {
          return; // blending needs the game palette's tables
        }
        std::uint8_t* dp = PixelAt(dest, x, y, 1);
        for (int i = 0; i < count; ++i) {
          // At full alpha the pixel's own alpha is the weight; otherwise the current level row
          // maps it to one that includes the blitter's level.
          const int weight = full ? alpha[i] : static_cast<int>(g_currentLevelRow[alpha[i]]);
          dp[i] = BlendIndex(dp[i], pixels[i], weight, inverse);
        }
      });
}

void RunLength16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  RunLength16<false>(source, s, dest, d, blitter);
}

void RunLength16To16Mmx(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                        CBlitter* blitter)
{
  RunLength16<true>(source, s, dest, d, blitter);
}

void RunLength16To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  if (!AtFullAlpha(blitter)) {
    return; // this conversion draws only at full alpha
  }
  const CRect noTranslucent = s;
  // Where column 0 of the source frame would land. With s.left 10 and d.left 100 it is 90, so
  // source column 10 falls on 100, and the runs before it are clipped away at d.left.
  const int x0 = d.left - s.left;
  for (int y = noTranslucent.top; y < noTranslucent.bottom; ++y) {
    const int destY = d.top + (y - s.top);
    // Each row has to be decoded from its start, because runs have varying lengths and a column
    // cannot be addressed directly.
    WalkByteRunsClipped(source->GetPixelData() + source->GetRowOffsets()[y], x0, d.left, d.right, 2, nullptr,
                        [&](int x, const std::uint8_t* pixels, int count, const std::uint8_t*) {
                          std::uint8_t* dp = PixelAt(dest, x, destY, 3);
                          for (int i = 0; i < count; ++i) {
                            Convert16To24Pixel(Read16(pixels + 2 * i), dp + 3 * i);
                          }
                        });
  }
}

void RunLength24To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  const bool full = AtFullAlpha(blitter);
  const int level = blitter->GetLevel();
  WalkByteRunSource(
      source, s, d,
      [&](int y, int x, const std::uint8_t* pixels, int count) {
        std::uint8_t* dp = PixelAt(dest, x, y, 3);
        if (full) {
          std::memcpy(dp, pixels, static_cast<std::size_t>(count) * 3);
          return;
        }
        for (int i = 0; i < count; ++i) {
          const std::uint8_t* sp = pixels + 3 * i;
          // Below full alpha a black source pixel leaves the destination untouched instead of
          // darkening it; the copy at full alpha above makes no such distinction.
          if (sp[0] != 0 || sp[1] != 0 || sp[2] != 0) {
            Blend24(dp + 3 * i, sp, level);
          }
        }
      },
      [&](int y, int x, const std::uint8_t* pixels, int count, const std::uint8_t* alpha) {
        std::uint8_t* dp = PixelAt(dest, x, y, 3);
        for (int i = 0; i < count; ++i) {
          const int weight = full ? alpha[i] : static_cast<int>(g_currentLevelRow[alpha[i]]);
          Blend24(dp + 3 * i, pixels + 3 * i, weight);
        }
      });
}

void RunLength24To32(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  // The level has no effect here: spans are written opaquely, each pixel widened from three bytes
  // to four.
  AtFullAlpha(blitter);
  const int x0 = d.left - s.left;
  for (int y = s.top; y < s.bottom; ++y) {
    const int destY = d.top + (y - s.top);
    WalkByteRunsClipped(source->GetPixelData() + source->GetRowOffsets()[y], x0, d.left, d.right, 3, nullptr,
                        [&](int x, const std::uint8_t* pixels, int count, const std::uint8_t*) {
                          std::uint8_t* dp = PixelAt(dest, x, destY, 4);
                          for (int i = 0; i < count; ++i) {
                            std::memcpy(dp + 4 * i, pixels + 3 * i, 3);
                            dp[4 * i + 3] = 255;
                          }
                        });
  }
}

} // namespace BlitRoutines

CDefaultBlitter::CDefaultBlitter()
{
  // The numbers are source depth, source encoding, destination depth and destination encoding,
  // with 0 for plain rows. A new routine must be entered under the formats its pixel sizes assume,
  // since the routines do not check them.
  AddRoutine(8, 0, 8, 0, Copy8To8);
  AddRoutine(8, 0, 16, 0, Convert8To16);
  AddRoutine(8, 0, 24, 0, Convert8To24);
  AddRoutine(8, 0, 32, 0, Convert8To32);
  AddRoutine(16, 0, 16, 0, Copy16To16);
  AddRoutine(16, 0, 24, 0, Convert16To24);
  AddRoutine(24, 0, 8, 0, Convert24To8);
  AddRoutine(24, 0, 16, 0, Convert24To16);
  AddRoutine(24, 0, 24, 0, Copy24To24);
  AddRoutine(24, 0, 32, 0, Convert24To32);
  AddRoutine(32, 0, 32, 0, Copy32To32);
  AddRoutine(8, 2, 8, 0, RunLength8To8);
  // Only this pair has an MMX variant. Both have the same signature, so callers need not know
  // which was entered.
  AddRoutine(16, 2, 16, 0, HasMmx() ? RunLength16To16Mmx : RunLength16To16);
  AddRoutine(16, 2, 24, 0, RunLength16To24);
  AddRoutine(24, 2, 24, 0, RunLength24To24);
  AddRoutine(24, 2, 32, 0, RunLength24To32);
  // The encoder gives 8-bit frames the banded encoding (1), whose rows have
  // the same syntax; without this entry they would never be drawn.
  AddRoutine(8, 1, 8, 0, RunLength8To8);
}

CDefaultBlitter::~CDefaultBlitter() = default;

CBlitter& DefaultBlitter()
{
  // Built on the first call, so the routine table is complete whichever file asks for it first.
  static CDefaultBlitter blitter;
  return blitter;
}
