#include "graphics/BlendBlackBiasBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"

#include <emmintrin.h>

using namespace BlitRoutines;

namespace {

const std::uint8_t* BlackBiasTable(CBlitter* blitter)
{
  const CPaletteValue* value = blitter->GetPaletteValue();
  return value->HasData() && value->GetSize() >= 65536 ? value->GetData() : nullptr;
}

inline std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The span tables a packed-run draw paints with.
struct SSpanTables {
  const std::array<SpanCopyRoutine, SpanTableSize>* copy;
  const std::array<SpanFillRoutine, SpanTableSize>* fill;
  const std::array<SpanCopyAlphaRoutine, SpanTableSize>* copyAlpha;
  const std::array<SpanFillAlphaRoutine, SpanTableSize>* fillAlpha;
};

template <bool Mmx>
SSpanTables ChooseTables(bool fullAlpha)
{
  if (fullAlpha) {
    return {&SpanCopy, &SpanFill, Mmx ? &SpanCopyAlphaMmx : &SpanCopyAlpha, Mmx ? &SpanFillAlphaMmx : &SpanFillAlpha};
  }
  return {Mmx ? &SpanCopyLevelMmx : &SpanCopyLevel, Mmx ? &SpanFillLevelMmx : &SpanFillLevel,
          Mmx ? &SpanCopyAlphaLevelMmx : &SpanCopyAlphaLevel, Mmx ? &SpanFillAlphaLevelMmx : &SpanFillAlphaLevel};
}

// Paints runs without blending: the same pixels as entries of SpanCopy and
// SpanFill, written in line because at full alpha the call per run would
// cost more than the few pixels of a typical run.
inline void CopyPixels(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t n)
{
  // Runs are short (at most 63 pixels): vector moves beat a call to memcpy
  // or a string instruction with its start-up cost.
  std::uint32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 2 * i)));
  }
  if (i + 4 <= n) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + i),
                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + 2 * i)));
    i += 4;
  }
  for (; i < n; ++i) {
    dest[i] = Read16(source + 2 * i);
  }
}

inline void FillPixels(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t n)
{
  if (n >= 8) {
    const __m128i wide = _mm_set1_epi16(static_cast<short>(pixel));
    std::uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), wide);
    }
    for (; i < n; ++i) {
      dest[i] = pixel;
    }
    return;
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    dest[i] = pixel;
  }
}

// One row of the main stream when the source rectangle spans the whole width:
// no run needs clipping.
template <bool FullAlpha>
inline void MainRowUnclipped(const std::uint8_t* row, std::uint16_t* dest, int width, const SSpanTables& tables)
{
  int x = 0;
  while (x < width) {
    const std::uint8_t control = *row++;
    if ((control & 0x80) != 0) {
      x += control & 0x7F;
      continue;
    }
    const std::uint32_t n = control & 0x3F;
    if ((control & 0x40) != 0) {
      if constexpr (FullAlpha) {
        CopyPixels(dest + x, row, n);
      } else {
        (*tables.copy)[n](dest + x, row, n);
      }
      row += 2 * n;
    } else {
      if constexpr (FullAlpha) {
        FillPixels(dest + x, Read16(row), n);
      } else {
        (*tables.fill)[n](dest + x, Read16(row), n);
      }
      row += 2;
    }
    x += static_cast<int>(n);
  }
}

// One row clipped to [left, right) of the destination row; x0 is the
// destination column of source column 0. alpha is null for the main stream.
inline void RowClipped(const std::uint8_t* row, const std::uint8_t* alpha, std::uint16_t* destRow, int x0, int left,
                       int right, const SSpanTables& tables)
{
  int x = x0;
  while (x < right) {
    const std::uint8_t control = *row++;
    if ((control & 0x80) != 0) {
      x += control & 0x7F;
      continue;
    }
    const int n = control & 0x3F;
    const bool literal = (control & 0x40) != 0;
    const std::uint8_t* pixels = row;
    const std::uint8_t* alphaBytes = alpha;
    row += literal ? 2 * n : 2;
    if (alpha != nullptr) {
      alpha += literal ? n : 1;
    }
    int start = x;
    int end = x + n;
    x = end;
    if (start < left) {
      if (literal) {
        pixels += 2 * (left - start);
        alphaBytes += alphaBytes != nullptr ? left - start : 0;
      }
      start = left;
    }
    if (end > right) {
      end = right;
    }
    if (end <= start) {
      continue;
    }
    const auto count = static_cast<std::uint32_t>(end - start);
    std::uint16_t* dest = destRow + start;
    if (alphaBytes == nullptr) {
      if (tables.copy == &SpanCopy) {
        literal ? CopyPixels(dest, pixels, count) : FillPixels(dest, Read16(pixels), count);
      } else if (literal) {
        (*tables.copy)[count](dest, pixels, count);
      } else {
        (*tables.fill)[count](dest, Read16(pixels), count);
      }
    } else if (literal) {
      (*tables.copyAlpha)[count](dest, pixels, alphaBytes, count);
    } else {
      (*tables.fillAlpha)[count](dest, Read16(pixels), *alphaBytes, count);
    }
  }
}

template <bool Mmx>
void PackedRuns(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  const bool fullAlpha = AtFullAlpha(blitter);
  const SSpanTables tables = ChooseTables<Mmx>(fullAlpha);
  const int x0 = d.left - s.left;
  const bool wholeWidth = s.left == 0 && s.right == source->GetWidth();
  const std::uint8_t* main = source->GetPixelData();
  const std::uint32_t* mainRows = source->GetRowOffsets();
  for (int y = s.top; y < s.bottom; ++y) {
    auto* destRow = reinterpret_cast<std::uint16_t*>(PixelAt(dest, 0, d.top + (y - s.top), 2));
    if (wholeWidth && fullAlpha) {
      MainRowUnclipped<true>(main + mainRows[y], destRow + x0, s.right, tables);
    } else if (wholeWidth) {
      MainRowUnclipped<false>(main + mainRows[y], destRow + x0, s.right, tables);
    } else {
      RowClipped(main + mainRows[y], nullptr, destRow, x0, d.left, d.right, tables);
    }
  }
  const std::uint8_t* translucent = source->GetTranslucentData();
  const std::uint8_t* alpha = source->GetAlphaData();
  if (translucent == nullptr || alpha == nullptr) {
    return;
  }
  const std::uint32_t* translucentRows = source->GetTranslucentRowOffsets();
  const std::uint32_t* alphaRows = source->GetAlphaRowOffsets();
  for (int y = s.top; y < s.bottom; ++y) {
    auto* destRow = reinterpret_cast<std::uint16_t*>(PixelAt(dest, 0, d.top + (y - s.top), 2));
    RowClipped(translucent + translucentRows[y], alpha + alphaRows[y], destRow, x0, d.left, d.right, tables);
  }
  // The vector routines need no state cleared afterwards (SSE2 has no EMMS).
}

} // namespace

namespace BlitRoutines {

void BlackBias8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* table = BlackBiasTable(blitter);
  if (table == nullptr) {
    return; // the table comes with the game palette
  }
  ForEachPixel<1, 1>(source, s, dest, d,
                     [&](const std::uint8_t* sp, std::uint8_t* dp) { *dp = table[*sp * 256 + *dp]; });
}

void BlackBiasRunLength8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                            CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* table = BlackBiasTable(blitter);
  if (table == nullptr) {
    return;
  }
  // The translucent stream is not drawn.
  const int x0 = d.left - s.left;
  for (int y = s.top; y < s.bottom; ++y) {
    const int destY = d.top + (y - s.top);
    WalkByteRunsClipped(source->GetPixelData() + source->GetRowOffsets()[y], x0, d.left, d.right, 1, nullptr,
                        [&](int x, const std::uint8_t* pixels, int count, const std::uint8_t*) {
                          std::uint8_t* dp = PixelAt(dest, x, destY, 1);
                          for (int i = 0; i < count; ++i) {
                            dp[i] = table[pixels[i] * 256 + dp[i]];
                          }
                        });
  }
}

template <bool Mmx>
static void CopyOrBlend16Impl(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                              CBlitter* blitter)
{
  if (AtFullAlpha(blitter)) {
    Copy16To16(source, s, dest, d, blitter);
    return;
  }
  const SpanCopyRoutine blend = Mmx ? SpanGeneral::CopyLevelMmx : SpanGeneral::CopyLevel;
  const auto w = static_cast<std::uint32_t>(d.right - d.left);
  for (int row = 0; row < d.bottom - d.top; ++row) {
    blend(reinterpret_cast<std::uint16_t*>(PixelAt(dest, d.left, d.top + row, 2)),
          PixelAt(source, s.left, s.top + row, 2), w);
  }
}

void CopyOrBlend16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  CopyOrBlend16Impl<false>(source, s, dest, d, blitter);
}

void CopyOrBlend16Mmx(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                      CBlitter* blitter)
{
  CopyOrBlend16Impl<true>(source, s, dest, d, blitter);
}

void PackedRuns16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  PackedRuns<false>(source, s, dest, d, blitter);
}

void PackedRuns16Mmx(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  PackedRuns<true>(source, s, dest, d, blitter);
}

} // namespace BlitRoutines

CBlendBlackBiasBlitter::CBlendBlackBiasBlitter()
{
  const bool mmx = HasMmx();
  AddRoutine(8, 0, 8, 0, BlackBias8To8);
  AddRoutine(16, 0, 16, 0, mmx ? CopyOrBlend16Mmx : CopyOrBlend16);
  AddRoutine(24, 0, 24, 0, Copy24To24);
  AddRoutine(8, 2, 8, 0, BlackBiasRunLength8To8);
  AddRoutine(16, 4, 16, 0, mmx ? PackedRuns16Mmx : PackedRuns16);
  AddRoutine(16, 2, 16, 0, mmx ? RunLength16To16Mmx : RunLength16To16);
  AddRoutine(24, 2, 24, 0, RunLength24To24);
  // Encoded 8-bit frames carry the banded encoding (same row syntax).
  AddRoutine(8, 1, 8, 0, BlackBiasRunLength8To8);
}

CBlendBlackBiasBlitter::~CBlendBlackBiasBlitter() = default;
