#include "graphics/BlendBlackBiasBlitter.h"

#include "graphics/Blend16.h"
#include "graphics/BlitRoutines.h"
#include "graphics/LevelRuns.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"
#include "graphics/WideFill.h"

#include <algorithm>
#include <emmintrin.h>

using namespace BlitRoutines;

namespace
{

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
  const std::array<SpanCopyRoutine, kSpanTableSize>* copy;
  const std::array<SpanFillRoutine, kSpanTableSize>* fill;
  const std::array<SpanCopyAlphaRoutine, kSpanTableSize>* copyAlpha;
  const std::array<SpanFillAlphaRoutine, kSpanTableSize>* fillAlpha;
};

template <bool Mmx> SSpanTables ChooseTables(bool fullAlpha)
{
  if (fullAlpha) {
    return {&SpanCopy, &SpanFill, Mmx ? &SpanCopyAlphaMmx : &SpanCopyAlpha, Mmx ? &SpanFillAlphaMmx : &SpanFillAlpha};
  }
  return {Mmx ? &SpanCopyLevelMmx : &SpanCopyLevel, Mmx ? &SpanFillLevelMmx : &SpanFillLevel,
          Mmx ? &SpanCopyAlphaLevelMmx : &SpanCopyAlphaLevel, Mmx ? &SpanFillAlphaLevelMmx : &SpanFillAlphaLevel};
}

// Runs painted without blending: the same pixels as the entries of SpanCopy
// and SpanFill, written in line because at full alpha a call per run costs
// more than the few pixels of a typical run. Each size class moves its run
// with two overlapping stores (8-byte words up to 8 pixels, vectors above),
// so a run costs a couple of predictable branches and never writes outside
// itself. A count of 0 paints nothing, like entry 0 of the tables.
inline void Store64(std::uint16_t* dest, std::uint64_t v)
{
  std::memcpy(dest, &v, 8);
}
inline void Store32(std::uint16_t* dest, std::uint32_t v)
{
  std::memcpy(dest, &v, 4);
}
inline std::uint64_t Load64(const std::uint8_t* p)
{
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline std::uint32_t Load32(const std::uint8_t* p)
{
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Runs of 9 pixels and more: 8 pixels at a time, the last 8 overlapping.
inline void FillLongRun(std::uint16_t* dest, __m128i four, std::uint32_t n)
{
  const __m128i wide = _mm_unpacklo_epi64(four, four);
  std::uint16_t* last = dest + n - 8;
  for (; dest < last; dest += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), wide);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), wide);
}

inline void FillRun(std::uint16_t* dest, std::uint16_t pixel, std::uint32_t n)
{
  const __m128i four = _mm_shufflelo_epi16(_mm_cvtsi32_si128(pixel), 0);
  if (n - 4 <= 4) { // 4 to 8 pixels, the common case of flat art
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), four);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + n - 4), four);
  } else if (n >= kWideFillMinimum) {
    FillPixels16Wide(dest, pixel, n);
  } else if (n > 8) {
    FillLongRun(dest, four, n);
  } else if (n >= 2) {
    const auto pair = static_cast<std::uint32_t>(_mm_cvtsi128_si32(four));
    Store32(dest, pair);
    Store32(dest + n - 2, pair);
  } else if (n == 1) {
    *dest = pixel;
  }
}

inline __m128i Load8Pixels(const std::uint8_t* source)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}
inline void Store8Pixels(std::uint16_t* dest, __m128i v)
{
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), v);
}

// Literal runs of 9 to 63 pixels: vectors of 8 pixels from both ends, which
// meet or overlap in the middle.
inline void CopyLongRun(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t n)
{
  const std::uint8_t* sourceEnd = source + 2 * n;
  std::uint16_t* destEnd = dest + n;
  if (n <= 16) {
    const __m128i head = Load8Pixels(source), tail = Load8Pixels(sourceEnd - 16);
    Store8Pixels(dest, head);
    Store8Pixels(destEnd - 8, tail);
  } else if (n <= 32) {
    const __m128i a = Load8Pixels(source), b = Load8Pixels(source + 16);
    const __m128i c = Load8Pixels(sourceEnd - 32), d = Load8Pixels(sourceEnd - 16);
    Store8Pixels(dest, a);
    Store8Pixels(dest + 8, b);
    Store8Pixels(destEnd - 16, c);
    Store8Pixels(destEnd - 8, d);
  } else {
    for (std::uint32_t i = 0; i < 32; i += 8) {
      Store8Pixels(dest + i, Load8Pixels(source + 2 * i));
    }
    for (std::uint32_t i = 32; i > 0; i -= 8) {
      Store8Pixels(destEnd - i, Load8Pixels(sourceEnd - 2 * i));
    }
  }
}

inline void CopyRun(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t n)
{
  if (n > 8) {
    CopyLongRun(dest, source, n);
  } else if (n >= 4) {
    const std::uint64_t head = Load64(source);
    const std::uint64_t tail = Load64(source + 2 * (n - 4));
    Store64(dest, head);
    Store64(dest + n - 4, tail);
  } else if (n >= 2) {
    const std::uint32_t head = Load32(source);
    const std::uint32_t tail = Load32(source + 2 * (n - 2));
    Store32(dest, head);
    Store32(dest + n - 2, tail);
  } else if (n == 1) {
    *dest = Read16(source);
  }
}

// Art with large flat areas (a gradient's rows) stores a long stretch of one
// colour as a chain of repeat runs, no longer than the encoder's longest run
// each; painted as one run, the stretch costs one fill instead of one per run.
struct SJoinedRepeat {
  // The last run of the stretch (the caller steps over it) and the pixels.
  const std::uint8_t* last;
  std::uint32_t pixels;
};
// The stretch that starts with the repeat run at row: it goes on while the
// next run repeats the same colour, and never past the row's remaining
// pixels (the next row's runs follow).
inline SJoinedRepeat JoinRepeatRuns(const std::uint8_t* row, std::uint32_t remaining)
{
  SJoinedRepeat joined{row, *row};
  const std::uint16_t pixel = Read16(row + 1);
  while (joined.pixels < remaining) {
    const std::uint8_t* next = joined.last + 3;
    if (*next >= 0x40 || Read16(next + 1) != pixel) {
      break;
    }
    joined.last = next;
    joined.pixels += *next;
  }
  return joined;
}

inline std::uint16_t* DestRow(const CPixelRows<2>& rows, int y)
{
  return reinterpret_cast<std::uint16_t*>(rows.At(0, y));
}

// The runs of a main-stream row from dest up to end, where the row ends: no
// run needs clipping.
template <bool FullAlpha>
inline void MainRowUnclipped(const std::uint8_t* row, std::uint16_t* dest, const std::uint16_t* end,
                             const SSpanTables& tables)
{
  // Repeat runs are tested first: they are the most frequent control in
  // flat art, and their data has a fixed size.
  while (dest < end) {
    const std::uint32_t control = *row;
    if (control < 0x40) {
      if constexpr (FullAlpha) {
        if (control - 4 <= 4) { // 4 to 8 pixels, the bulk of flat art
          const __m128i four = _mm_shufflelo_epi16(_mm_cvtsi32_si128(Read16(row + 1)), 0);
          _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), four);
          _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + control - 4), four);
        } else {
          const SJoinedRepeat joined = JoinRepeatRuns(row, static_cast<std::uint32_t>(end - dest));
          FillRun(dest, Read16(row + 1), joined.pixels);
          row = joined.last;
          dest += joined.pixels - control;
        }
      } else {
        (*tables.fill)[control](dest, Read16(row + 1), control);
      }
      row += 3;
      dest += control;
    } else if (control < 0x80) {
      const std::uint32_t n = control - 0x40;
      if constexpr (FullAlpha) {
        CopyRun(dest, row + 1, n);
      } else {
        (*tables.copy)[n](dest, row + 1, n);
      }
      row += 1 + 2 * n;
      dest += n;
    } else {
      ++row;
      dest += control - 0x80;
    }
  }
}

// Pixels a control byte covers, and the bytes it takes with its data.
inline std::uint32_t ControlPixels(std::uint32_t control)
{
  return control >= 0x80 ? control - 0x80 : control & 0x3F;
}
inline std::uint32_t ControlBytes(std::uint32_t control)
{
  return control < 0x40 ? 3 : control < 0x80 ? 1 + 2 * (control - 0x40) : 1;
}

// One main-stream row at full alpha clipped to [left, right); x0 is the
// destination column of source column 0 (x0 <= left). Runs wholly left of
// the clip are stepped over and the run across the left edge is cut; the
// rest is an unclipped row when the row ends at the right edge, else its runs
// are painted up to the run across the right edge, which is cut.
inline void MainRowClippedFull(const std::uint8_t* row, std::uint16_t* destRow, int x0, int left, int right,
                               bool rowEndsAtRight, const SSpanTables& tables)
{
  int x = x0;
  for (;;) {
    const std::uint32_t control = *row;
    const int n = static_cast<int>(ControlPixels(control));
    if (x + n > left) {
      break;
    }
    x += n;
    row += ControlBytes(control);
  }
  if (x < left) {
    const std::uint32_t control = *row;
    const int cut = left - x;
    const int n = static_cast<int>(ControlPixels(control));
    const auto count = static_cast<std::uint32_t>(std::min(x + n, right) - left);
    if (control < 0x40) {
      FillRun(destRow + left, Read16(row + 1), count);
    } else if (control < 0x80) {
      CopyRun(destRow + left, row + 1 + 2 * cut, count);
    }
    x += n;
    row += ControlBytes(control);
  }
  if (rowEndsAtRight) {
    MainRowUnclipped<true>(row, destRow + x, destRow + right, tables);
    return;
  }
  while (x < right) {
    const std::uint32_t control = *row;
    if (control >= 0x80) {
      ++row;
      x += static_cast<int>(control - 0x80);
      continue;
    }
    const int n = static_cast<int>(control & 0x3F);
    const auto count = static_cast<std::uint32_t>(std::min(n, right - x));
    if (control < 0x40) {
      FillRun(destRow + x, Read16(row + 1), count);
      row += 3;
    } else {
      CopyRun(destRow + x, row + 1, count);
      row += 1 + 2 * n;
    }
    x += n;
  }
}

// Paints the visible part [start, start + count) of a run that has been cut
// to the clip rectangle; pixels and alphaBytes already point at its first
// visible pixel. WithAlpha: a translucent run with its alpha bytes.
template <bool FullAlpha, bool WithAlpha>
inline void PaintCutRun(std::uint16_t* dest, bool literal, const std::uint8_t* pixels, const std::uint8_t* alphaBytes,
                        std::uint32_t count, const SSpanTables& tables)
{
  if constexpr (WithAlpha) {
    if (literal) {
      (*tables.copyAlpha)[count](dest, pixels, alphaBytes, count);
    } else {
      (*tables.fillAlpha)[count](dest, Read16(pixels), *alphaBytes, count);
    }
  } else if constexpr (FullAlpha) {
    literal ? CopyRun(dest, pixels, count) : FillRun(dest, Read16(pixels), count);
  } else if (literal) {
    (*tables.copy)[count](dest, pixels, count);
  } else {
    (*tables.fill)[count](dest, Read16(pixels), count);
  }
}

// One row clipped to [left, right) of the destination row; x0 is the
// destination column of source column 0. alpha is the row's alpha bytes for
// the translucent stream (WithAlpha), unused for the main stream.
template <bool FullAlpha, bool WithAlpha>
inline void RowClipped(const std::uint8_t* row, const std::uint8_t* alpha, std::uint16_t* destRow, int x0, int left,
                       int right, const SSpanTables& tables)
{
  int x = x0;
  while (x < right) {
    const std::uint32_t control = *row++;
    if (control >= 0x80) {
      x += static_cast<int>(control - 0x80);
      continue;
    }
    const int n = static_cast<int>(control & 0x3F);
    const bool literal = control >= 0x40;
    const std::uint8_t* pixels = row;
    const std::uint8_t* alphaBytes = alpha;
    row += literal ? 2 * n : 2;
    if constexpr (WithAlpha) {
      alpha += literal ? n : 1;
    }
    int start = x;
    int end = x + n;
    x = end;
    if (start < left) {
      if (literal) {
        pixels += 2 * (left - start);
        if constexpr (WithAlpha) {
          alphaBytes += left - start;
        }
      }
      start = left;
    }
    if (end > right) {
      end = right;
    }
    if (end > start) {
      PaintCutRun<FullAlpha, WithAlpha>(destRow + start, literal, pixels, alphaBytes,
                                        static_cast<std::uint32_t>(end - start), tables);
    }
  }
}

template <bool FullAlpha>
void MainRows(CFrameInterface* source, const CRect& s, const CPixelRows<2>& destRows, const CRect& d,
              const SSpanTables& tables)
{
  const int x0 = d.left - s.left;
  // Below full alpha the "MMX" fill and copy forms round some levels
  // differently, so the stored runs are drawn there.
  const auto [main, mainRows] =
      FullAlpha ? MainRunsToDraw(source) : SMainRuns{source->GetPixelData(), source->GetRowOffsets()};
  const int destTop = d.top - s.top;
  const bool clipsRight = s.right < source->GetWidth();
  if (s.left == 0 && !clipsRight) {
    for (int y = s.top; y < s.bottom; ++y) {
      std::uint16_t* dest = DestRow(destRows, destTop + y) + x0;
      MainRowUnclipped<FullAlpha>(main + mainRows[y], dest, dest + s.right, tables);
    }
    return;
  }
  for (int y = s.top; y < s.bottom; ++y) {
    if constexpr (FullAlpha) {
      MainRowClippedFull(main + mainRows[y], DestRow(destRows, destTop + y), x0, d.left, d.right, !clipsRight, tables);
    } else {
      RowClipped<false, false>(main + mainRows[y], nullptr, DestRow(destRows, destTop + y), x0, d.left, d.right,
                               tables);
    }
  }
}

// Below full alpha the "MMX" routines blend the first whole groups of four
// of each run by their rule and the rest by the plain one; the level form
// holds each pixel's rule, so eight pixels are blended at once by both rules
// and each lane takes its own.
class CLevelBlend
{
public:
  explicit CLevelBlend(std::uint32_t weight)
      : m_weight(weight), m_w5(_mm_set1_epi16(static_cast<short>(weight >> 3))),
        m_w6(_mm_set1_epi16(static_cast<short>(weight >> 2))), m_plain(weight)
  {
  }

  __m128i Blend8(__m128i dest, __m128i source, std::uint32_t rules) const
  {
    if (rules == 0xFF) {
      return BlendMmx16(dest, source, m_w5, m_w6);
    }
    if (rules == 0) {
      return BlendPlain16x8(dest, source, m_plain);
    }
    const __m128i laneBits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i mmxLanes =
        _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<short>(rules)), laneBits), laneBits);
    return _mm_or_si128(_mm_and_si128(mmxLanes, BlendMmx16(dest, source, m_w5, m_w6)),
                        _mm_andnot_si128(mmxLanes, BlendPlain16x8(dest, source, m_plain)));
  }

  std::uint16_t Blend1(std::uint16_t dest, std::uint16_t source, bool mmx) const
  {
    return mmx ? BlendMmxScalar16(dest, source, m_weight) : BlendPlain16(dest, source, m_weight);
  }

private:
  std::uint32_t m_weight;
  __m128i m_w5;
  __m128i m_w6;
  SPlainWeights m_plain;
};

// Lanes from n on, for n of 1 to 7: the lanes a store of fewer than eight
// pixels keeps as they were.
inline __m128i LanesFrom(std::uint32_t n)
{
  const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  return _mm_cmpgt_epi16(lane, _mm_set1_epi16(static_cast<short>(n - 1)));
}

inline __m128i LoadLanes(const std::uint16_t* at)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
inline void StoreLanes(std::uint16_t* at, __m128i pixels)
{
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
}

// The rule bits of the eight level-form pixels from index i on.
inline std::uint32_t RulesFrom(const std::uint8_t* rules, std::uint32_t i)
{
  const std::uint32_t pair = rules[i / 8] | (static_cast<std::uint32_t>(rules[i / 8 + 1]) << 8);
  return (pair >> (i % 8)) & 0xFF;
}

// Blends count pixels into dest eight at a time, each group by the rules
// rulesAt gives from its index; a last short group is blended whole and the
// lanes past the span put back, unless it would read past the row's end.
template <class TRulesAt>
inline void BlendSpan(std::uint16_t* dest, const std::uint16_t* destEnd, const std::uint16_t* pixels,
                      std::uint32_t count, const CLevelBlend& blend, const TRulesAt& rulesAt)
{
  std::uint32_t k = 0;
  for (; k + 8 <= count; k += 8) {
    StoreLanes(dest + k, blend.Blend8(LoadLanes(dest + k), LoadLanes(pixels + k), rulesAt(k)));
  }
  const std::uint32_t rest = count - k;
  if (rest == 0) {
    return;
  }
  const std::uint32_t rules = rulesAt(k);
  if (dest + k + 8 <= destEnd) {
    const __m128i old = LoadLanes(dest + k);
    const __m128i keep = LanesFrom(rest);
    const __m128i blended = blend.Blend8(old, LoadLanes(pixels + k), rules);
    StoreLanes(dest + k, _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, blended)));
    return;
  }
  for (std::uint32_t i = 0; i < rest; ++i) {
    dest[k + i] = blend.Blend1(dest[k + i], pixels[k + i], ((rules >> i) & 1) != 0);
  }
}

// count level-form pixels from index first on, blended at dest; destEnd is
// where the destination row ends. A last group of fewer than eight is stored
// with the other lanes as they were while the row holds eight pixels there,
// else pixel by pixel. Segments of whole rows start on a multiple of eight;
// spans between clip edges start anywhere, and take their rule bits across
// two bytes.
template <bool Aligned>
inline void LevelSpan(std::uint16_t* dest, const std::uint16_t* destEnd, std::uint32_t first, std::uint32_t count,
                      const CLevelRuns& runs, const CLevelBlend& blend)
{
  const std::uint16_t* pixels = runs.Pixels() + first;
  const auto rulesAt = [&](std::uint32_t k) {
    return Aligned ? runs.Rules()[(first + k) / 8] : RulesFrom(runs.Rules(), first + k);
  };
  BlendSpan(dest, destEnd, pixels, count, blend, rulesAt);
}

// A run cut by a clip edge: its count visible pixels from index first on,
// regrouped from the first of them (whole groups of four by the "MMX" rule,
// the rest by the plain one), as a stored run cut there is painted.
inline void LevelCutRun(std::uint16_t* dest, const std::uint16_t* destEnd, std::uint32_t first, std::uint32_t count,
                        const CLevelRuns& runs, const CLevelBlend& blend)
{
  const std::uint16_t* pixels = runs.Pixels() + first;
  const std::uint32_t grouped = count & ~3u;
  const auto rulesAt = [&](std::uint32_t k) {
    return grouped <= k ? 0u : grouped - k >= 8 ? 0xFFu : (1u << (grouped - k)) - 1;
  };
  BlendSpan(dest, destEnd, pixels, count, blend, rulesAt);
}

// One row cut by the clip, below full alpha: source columns [left, right)
// are drawn with column x at destRow[x0 + x]. In each segment the run across the
// left edge and the run across the right edge (one run when it crosses both)
// are regrouped from their first visible pixel; the whole runs between keep
// their rules.
inline void LevelRowClipped(const CLevelRuns::SSegment* segment, const CLevelRuns::SSegment* rowEnd,
                            std::uint16_t* destRow, const std::uint16_t* destEnd, int x0, int left, int right,
                            const CLevelRuns& runs, const CLevelBlend& blend)
{
  for (; segment != rowEnd; ++segment) {
    const int x = static_cast<int>(segment->x);
    const int end = x + static_cast<int>(segment->count);
    const int a = std::max(x, left);
    const int b = std::min(end, right);
    if (a >= b) {
      if (x >= right) {
        return;
      }
      continue;
    }
    const std::uint32_t ia = segment->first + static_cast<std::uint32_t>(a - x);
    const std::uint32_t ib = segment->first + static_cast<std::uint32_t>(b - x);
    std::uint32_t middle = ia;
    if (!runs.IsRunStart(ia)) {
      middle = runs.NextRunStart(ia + 1, ib);
      LevelCutRun(destRow + (x0 + a), destEnd, ia, middle - ia, runs, blend);
    }
    std::uint32_t middleEnd = ib;
    if (b < end && middle < ib && !runs.IsRunStart(ib)) {
      middleEnd = runs.LastRunStart(ib - 1);
      LevelCutRun(destRow + (x0 + a + static_cast<int>(middleEnd - ia)), destEnd, middleEnd, ib - middleEnd, runs,
                  blend);
    }
    if (middleEnd > middle) {
      LevelSpan<false>(destRow + (x0 + a + static_cast<int>(middle - ia)), destEnd, middle, middleEnd - middle, runs,
                       blend);
    }
  }
}

// The main rows below full alpha from the level form; false (nothing drawn)
// when the source has none.
bool LevelRows(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CPixelRows<2>& destRows,
               const CRect& d)
{
  const CLevelRuns* runs = LevelRunsToDraw(source);
  if (runs == nullptr) {
    return false;
  }
  const CLevelBlend blend(g_currentLevelRow[255]);
  const int x0 = d.left - s.left;
  const int destTop = d.top - s.top;
  const int destWidth = dest->GetWidth();
  const bool whole = s.left == 0 && s.right == source->GetWidth();
  for (int y = s.top; y < s.bottom; ++y) {
    std::uint16_t* destRow = DestRow(destRows, destTop + y);
    const CLevelRuns::SSegment* segment = runs->RowBegin(y);
    const CLevelRuns::SSegment* rowEnd = runs->RowEnd(y);
    if (segment == rowEnd) {
      continue;
    }
    if (!whole) {
      LevelRowClipped(segment, rowEnd, destRow, destRow + destWidth, x0, s.left, s.right, *runs, blend);
      continue;
    }
    for (; segment != rowEnd; ++segment) {
      LevelSpan<true>(destRow + x0 + static_cast<int>(segment->x), destRow + destWidth, segment->first, segment->count,
                      *runs, blend);
    }
  }
  return true;
}

template <bool Mmx>
void PackedRuns(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  const bool fullAlpha = AtFullAlpha(blitter);
  const SSpanTables tables = ChooseTables<Mmx>(fullAlpha);
  const CPixelRows<2> destRows(dest);
  if (fullAlpha) {
    MainRows<true>(source, s, destRows, d, tables);
  } else if (!Mmx || !LevelRows(source, s, dest, destRows, d)) {
    MainRows<false>(source, s, destRows, d, tables);
  }
  const std::uint8_t* translucent = source->GetTranslucentData();
  const std::uint8_t* alpha = source->GetAlphaData();
  if (translucent == nullptr || alpha == nullptr) {
    return;
  }
  const std::uint32_t* translucentRows = source->GetTranslucentRowOffsets();
  const std::uint32_t* alphaRows = source->GetAlphaRowOffsets();
  const int x0 = d.left - s.left;
  const int destTop = d.top - s.top;
  for (int y = s.top; y < s.bottom; ++y) {
    RowClipped<false, true>(translucent + translucentRows[y], alpha + alphaRows[y], DestRow(destRows, destTop + y), x0,
                            d.left, d.right, tables);
  }
  // The vector routines need no state cleared afterwards (SSE2 has no EMMS).
}

} // namespace

namespace BlitRoutines
{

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
  const SpanCopyRoutine blend = Mmx ? SpanGeneral::kCopyLevelMmx : SpanGeneral::kCopyLevel;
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

void CopyOrBlend16Mmx(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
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
