/*
 * Builds the tables of span painters from a few templates. A Kind (SFillWrite, SFillBlend,
 * SCopyWrite or SCopyBlend) holds the pixel loop in its Run; thin wrappers give Run the signature
 * of a table entry, with the count either fixed at compile time or passed in; and MakeTable lines
 * the wrappers up by count. The blending kinds take their weight from the alpha argument, from
 * g_currentLevelRow or from both, and that row is read at call time, so it must be set before a
 * level routine is called. The tables are writable, and CompleteSpanTables restores their general
 * entries.
 */
#include "graphics/SpanRoutines.h"

#include "graphics/Blend16.h"
#include "graphics/Blitter.h"

#include <cstring>
#include <utility>

namespace
{

// Where a blend weight comes from: the alpha value itself, entry 255 of the current level row, or
// the level row's entry for the alpha value.
enum class EWeight { Alpha, Level, AlphaLevel };

// Goes through memcpy because the source pixels may lie at an odd address, where a direct 16-bit
// read would not be allowed.
inline std::uint16_t ReadPixel(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// ---- Fills ----

struct SFillWrite {
  static void Run(std::uint16_t* dest, std::uint32_t colour, std::uint32_t, std::uint32_t count)
  {
    const auto pixel = static_cast<std::uint16_t>(colour);
    for (std::uint32_t i = 0; i < count; ++i) {
      dest[i] = pixel;
    }
  }
};

// One weight serves the whole run, so it is worked out once before the loop. Level ignores alpha,
// which is why FillFixed and FillAny can pass 0 for it.
template <EWeight Weight> inline std::uint32_t UniformWeight(std::uint32_t alpha)
{
  if constexpr (Weight == EWeight::Alpha) {
    return alpha & 0xFF;
  } else if constexpr (Weight == EWeight::Level) {
    return g_currentLevelRow[255];
  } else {
    return g_currentLevelRow[alpha & 0xFF];
  }
}

// Blends one colour over count pixels. With Mmx set, whole groups of four go through BlendMmx16
// and the remainder through BlendPlain16; without it, all pixels take the plain loop.
template <EWeight Weight, bool Mmx> struct SFillBlend {
  static void Run(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha, std::uint32_t count)
  {
    const std::uint32_t weight = UniformWeight<Weight>(alpha);
    std::uint32_t i = 0;
    if constexpr (Mmx) {
      // Rounds down to a multiple of four. For 15 pixels groups is 12: one step of eight, one step
      // of four, then three pixels in the plain loop.
      const std::uint32_t groups = count & ~3u;
      if (groups != 0) {
        const __m128i source = _mm_set1_epi16(static_cast<short>(colour));
        // The group form takes the weight at two precisions: 255 becomes 31 in w5 and 63 in w6.
        // The plain form gets the full 8-bit weight.
        const __m128i w5 = _mm_set1_epi16(static_cast<short>(weight >> 3));
        const __m128i w6 = _mm_set1_epi16(static_cast<short>(weight >> 2));
        // Eight at a time is two groups of four in one step; the loop below takes the group of
        // four that may be left.
        for (; i + 8 <= groups; i += 8) {
          Store8Pixels(dest + i, BlendMmx16(Load8Pixels(dest + i), source, w5, w6));
        }
        for (; i < groups; i += 4) {
          Store4Pixels(dest + i, BlendMmx16(Load4Pixels(dest + i), source, w5, w6));
        }
      }
    }
    // i carries on from the groups, so this paints just the remainder, or the whole run when no
    // group was done.
    for (; i < count; ++i) {
      dest[i] = BlendPlain16(dest[i], colour, weight);
    }
  }
};

// ---- Copies ----

struct SCopyWrite {
  static void Run(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t*, std::uint32_t count)
  {
    // A byte copy puts no alignment demand on source. The two ranges must not overlap.
    std::memcpy(dest, source, 2 * static_cast<std::size_t>(count));
  }
};

// The per-pixel counterpart of UniformWeight. Level does not read alpha, so a null pointer is fine
// there; the other two read alpha[i].
template <EWeight Weight> inline std::uint32_t PixelWeight(const std::uint8_t* alpha, std::uint32_t i)
{
  if constexpr (Weight == EWeight::Alpha) {
    return alpha[i];
  } else if constexpr (Weight == EWeight::Level) {
    return g_currentLevelRow[255];
  } else {
    return g_currentLevelRow[alpha[i]];
  }
}

// The bytes of a group of four or eight weights as 16-bit lanes.
template <int Lanes> inline __m128i LoadWeightWords(const std::uint8_t* alpha)
{
  if constexpr (Lanes == 8) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha)), _mm_setzero_si128());
  } else {
    // Exactly four bytes are read, so a group at the end of the alpha stream does not read past
    // it.
    std::uint32_t four;
    std::memcpy(&four, alpha, 4);
    // Interleaving with zero bytes widens each weight to 16 bits, leaving room for the
    // multiplication in GroupWeights.
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
  }
}

// Weights of a group of pixels in the MMX form. The alpha-level table uses
// (alpha * level) >> 8 here, not the row entry.
template <EWeight Weight, int Lanes>
inline void GroupWeights(const std::uint8_t* alpha, std::uint32_t level, __m128i& w5, __m128i& w6)
{
  __m128i weights;
  if constexpr (Weight == EWeight::Level) {
    weights = _mm_set1_epi16(static_cast<short>(level));
  } else if constexpr (Weight == EWeight::Alpha) {
    weights = LoadWeightWords<Lanes>(alpha);
  } else {
    // With alpha 128 and level 200 the product is 25600, and shifting by 8 gives 100. The largest
    // product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, so the low half of the
    // multiplication is the whole result and the shift must be the logical one.
    weights =
        _mm_srli_epi16(_mm_mullo_epi16(LoadWeightWords<Lanes>(alpha), _mm_set1_epi16(static_cast<short>(level))), 8);
  }
  w6 = _mm_srli_epi16(weights, 2);
  w5 = _mm_srli_epi16(weights, 3);
}

// Blends count source pixels over dest, with the same split into groups and remainder as
// SFillBlend, but with weights that can differ from pixel to pixel.
template <EWeight Weight, bool Mmx> struct SCopyBlend {
  static void Run(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha, std::uint32_t count)
  {
    std::uint32_t i = 0;
    if constexpr (Mmx) {
      const std::uint32_t groups = count & ~3u;
      if (groups != 0) {
        // Alpha weights do not use the level, so the row is not read for them.
        const std::uint32_t level = Weight == EWeight::Alpha ? 0 : g_currentLevelRow[255];
        __m128i w5, w6;
        for (; i + 8 <= groups; i += 8) {
          GroupWeights<Weight, 8>(alpha + i, level, w5, w6);
          // i counts pixels while source is a byte pointer, hence the factor 2; alpha has one byte
          // per pixel and moves by i alone.
          Store8Pixels(dest + i, BlendMmx16(Load8Pixels(dest + i), Load8Pixels(source + 2 * i), w5, w6));
        }
        for (; i < groups; i += 4) {
          GroupWeights<Weight, 4>(alpha + i, level, w5, w6);
          Store4Pixels(dest + i, BlendMmx16(Load4Pixels(dest + i), Load4Pixels(source + 2 * i), w5, w6));
        }
      }
    }
    for (; i < count; ++i) {
      // For AlphaLevel the remainder looks its weight up in the level row, whereas the groups
      // multiply, so the two parts of one run may use slightly different weights for the same
      // alpha.
      dest[i] = BlendPlain16(dest[i], ReadPixel(source + 2 * i), PixelWeight<Weight>(alpha, i));
    }
  }
};

// ---- Table entries ----

template <class Kind, std::uint32_t N> void FillFixed(std::uint16_t* dest, std::uint32_t colour, std::uint32_t)
{
  // The count is a constant here, which lets the compiler unroll the loop. The caller's count is
  // ignored, so an entry must be called only for the count it stands at: entry 5 paints five
  // pixels whatever is passed.
  Kind::Run(dest, colour, 0, N);
}
template <class Kind> void FillAny(std::uint16_t* dest, std::uint32_t colour, std::uint32_t count)
{
  Kind::Run(dest, colour, 0, count);
}
template <class Kind, std::uint32_t N>
void FillAlphaFixed(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha, std::uint32_t)
{
  Kind::Run(dest, colour, alpha, N);
}
template <class Kind>
void FillAlphaAny(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha, std::uint32_t count)
{
  Kind::Run(dest, colour, alpha, count);
}
template <class Kind, std::uint32_t N> void CopyFixed(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t)
{
  // The null alpha limits this wrapper and CopyAny to kinds that do not read it: SCopyWrite and
  // the Level blends.
  Kind::Run(dest, source, nullptr, N);
}
template <class Kind> void CopyAny(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t count)
{
  Kind::Run(dest, source, nullptr, count);
}
template <class Kind, std::uint32_t N>
void CopyAlphaFixed(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha, std::uint32_t)
{
  Kind::Run(dest, source, alpha, N);
}
template <class Kind>
void CopyAlphaAny(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha, std::uint32_t count)
{
  Kind::Run(dest, source, alpha, count);
}

constexpr std::uint32_t kFixedEntries = 17; // entries 0..16

// The Fixed routines land at 0, 1, 2 and so on in the order given, so they must come sorted by
// count and without gaps. The slots after them get General, so no slot is left null.
template <class Routine, Routine General, Routine... Fixed> constexpr std::array<Routine, kSpanTableSize> MakeTable()
{
  std::array<Routine, kSpanTableSize> table{};
  std::uint32_t i = 0;
  ((table[i++] = Fixed), ...);
  for (; i < kSpanTableSize; ++i) {
    table[i] = General;
  }
  return table;
}

template <class Kind, std::size_t... N> constexpr auto MakeFillTable(std::index_sequence<N...>)
{
  return MakeTable<SpanFillRoutine, &FillAny<Kind>, &FillFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N> constexpr auto MakeFillAlphaTable(std::index_sequence<N...>)
{
  return MakeTable<SpanFillAlphaRoutine, &FillAlphaAny<Kind>, &FillAlphaFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N> constexpr auto MakeCopyTable(std::index_sequence<N...>)
{
  return MakeTable<SpanCopyRoutine, &CopyAny<Kind>, &CopyFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N> constexpr auto MakeCopyAlphaTable(std::index_sequence<N...>)
{
  return MakeTable<SpanCopyAlphaRoutine, &CopyAlphaAny<Kind>, &CopyAlphaFixed<Kind, N>...>();
}

// Its type carries the numbers 0..16, from which the Make functions deduce N and create one fixed
// routine per number.
constexpr auto kCounts = std::make_index_sequence<kFixedEntries>();

using FillLevelPlain = SFillBlend<EWeight::Level, false>;
using FillLevelVector = SFillBlend<EWeight::Level, true>;
using FillAlphaPlain = SFillBlend<EWeight::Alpha, false>;
using FillAlphaVector = SFillBlend<EWeight::Alpha, true>;
using FillAlphaLevelPlain = SFillBlend<EWeight::AlphaLevel, false>;
using FillAlphaLevelVector = SFillBlend<EWeight::AlphaLevel, true>;
using CopyLevelPlain = SCopyBlend<EWeight::Level, false>;
using CopyLevelVector = SCopyBlend<EWeight::Level, true>;
using CopyAlphaPlain = SCopyBlend<EWeight::Alpha, false>;
using CopyAlphaVector = SCopyBlend<EWeight::Alpha, true>;
using CopyAlphaLevelPlain = SCopyBlend<EWeight::AlphaLevel, false>;
using CopyAlphaLevelVector = SCopyBlend<EWeight::AlphaLevel, true>;

} // namespace

// constinit has the tables filled at compile time, so start-up code in other source files can use
// them whatever the order of initialisation.
constinit std::array<SpanFillRoutine, kSpanTableSize> SpanFill = MakeFillTable<SFillWrite>(kCounts);
constinit std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlpha = MakeFillAlphaTable<FillAlphaPlain>(kCounts);
constinit std::array<SpanFillRoutine, kSpanTableSize> SpanFillLevel = MakeFillTable<FillLevelPlain>(kCounts);
constinit std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaLevel =
    MakeFillAlphaTable<FillAlphaLevelPlain>(kCounts);
constinit std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaMmx =
    MakeFillAlphaTable<FillAlphaVector>(kCounts);
constinit std::array<SpanFillRoutine, kSpanTableSize> SpanFillLevelMmx = MakeFillTable<FillLevelVector>(kCounts);
constinit std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaLevelMmx =
    MakeFillAlphaTable<FillAlphaLevelVector>(kCounts);
constinit std::array<SpanCopyRoutine, kSpanTableSize> SpanCopy = MakeCopyTable<SCopyWrite>(kCounts);
constinit std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlpha = MakeCopyAlphaTable<CopyAlphaPlain>(kCounts);
constinit std::array<SpanCopyRoutine, kSpanTableSize> SpanCopyLevel = MakeCopyTable<CopyLevelPlain>(kCounts);
constinit std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaLevel =
    MakeCopyAlphaTable<CopyAlphaLevelPlain>(kCounts);
constinit std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaMmx =
    MakeCopyAlphaTable<CopyAlphaVector>(kCounts);
constinit std::array<SpanCopyRoutine, kSpanTableSize> SpanCopyLevelMmx = MakeCopyTable<CopyLevelVector>(kCounts);
constinit std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaLevelMmx =
    MakeCopyAlphaTable<CopyAlphaLevelVector>(kCounts);

namespace SpanGeneral
{
// A const at namespace scope is local to its source file by default; the extern declarations in
// the header are what make these visible elsewhere.
const SpanFillRoutine kFill = &FillAny<SFillWrite>;
const SpanFillRoutine kFillLevel = &FillAny<FillLevelPlain>;
const SpanFillRoutine kFillLevelMmx = &FillAny<FillLevelVector>;
const SpanFillAlphaRoutine kFillAlpha = &FillAlphaAny<FillAlphaPlain>;
const SpanFillAlphaRoutine kFillAlphaLevel = &FillAlphaAny<FillAlphaLevelPlain>;
const SpanFillAlphaRoutine kFillAlphaMmx = &FillAlphaAny<FillAlphaVector>;
const SpanFillAlphaRoutine kFillAlphaLevelMmx = &FillAlphaAny<FillAlphaLevelVector>;
const SpanCopyRoutine kCopy = &CopyAny<SCopyWrite>;
const SpanCopyRoutine kCopyLevel = &CopyAny<CopyLevelPlain>;
const SpanCopyRoutine kCopyLevelMmx = &CopyAny<CopyLevelVector>;
const SpanCopyAlphaRoutine kCopyAlpha = &CopyAlphaAny<CopyAlphaPlain>;
const SpanCopyAlphaRoutine kCopyAlphaLevel = &CopyAlphaAny<CopyAlphaLevelPlain>;
const SpanCopyAlphaRoutine kCopyAlphaMmx = &CopyAlphaAny<CopyAlphaVector>;
const SpanCopyAlphaRoutine kCopyAlphaLevelMmx = &CopyAlphaAny<CopyAlphaLevelVector>;
} // namespace SpanGeneral

namespace
{
template <class Table, class Routine> void CompleteTable(Table& table, Routine general)
{
  // Starts after the fixed entries, which must keep their own routines; writing the general one
  // over them would still paint correctly but lose the specialisation.
  for (std::size_t i = kFixedEntries; i < table.size(); ++i) {
    table[i] = general;
  }
}
} // namespace

// Each table has to be paired with the general routine of its own kind and form. Tables with the
// same signature would accept each other's routine without a compile error, so a mix-up shows only
// in the pixels.
void CompleteSpanTables()
{
  CompleteTable(SpanFill, SpanGeneral::kFill);
  CompleteTable(SpanFillAlpha, SpanGeneral::kFillAlpha);
  CompleteTable(SpanFillLevel, SpanGeneral::kFillLevel);
  CompleteTable(SpanFillAlphaLevel, SpanGeneral::kFillAlphaLevel);
  CompleteTable(SpanFillAlphaMmx, SpanGeneral::kFillAlphaMmx);
  CompleteTable(SpanFillLevelMmx, SpanGeneral::kFillLevelMmx);
  CompleteTable(SpanFillAlphaLevelMmx, SpanGeneral::kFillAlphaLevelMmx);
  CompleteTable(SpanCopy, SpanGeneral::kCopy);
  CompleteTable(SpanCopyAlpha, SpanGeneral::kCopyAlpha);
  CompleteTable(SpanCopyLevel, SpanGeneral::kCopyLevel);
  CompleteTable(SpanCopyAlphaLevel, SpanGeneral::kCopyAlphaLevel);
  CompleteTable(SpanCopyAlphaMmx, SpanGeneral::kCopyAlphaMmx);
  CompleteTable(SpanCopyLevelMmx, SpanGeneral::kCopyLevelMmx);
  CompleteTable(SpanCopyAlphaLevelMmx, SpanGeneral::kCopyAlphaLevelMmx);
}
