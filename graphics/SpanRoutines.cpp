#include "graphics/SpanRoutines.h"

#include "graphics/Blend16.h"
#include "graphics/Blitter.h"

#include <cstring>
#include <utility>

namespace {

enum class EWeight { Alpha, Level, AlphaLevel };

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

template <EWeight Weight>
inline std::uint32_t UniformWeight(std::uint32_t alpha)
{
  if constexpr (Weight == EWeight::Alpha) {
    return alpha & 0xFF;
  } else if constexpr (Weight == EWeight::Level) {
    return CurrentLevelRow[255];
  } else {
    return CurrentLevelRow[alpha & 0xFF];
  }
}

template <EWeight Weight, bool Mmx>
struct SFillBlend {
  static void Run(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha, std::uint32_t count)
  {
    const std::uint32_t weight = UniformWeight<Weight>(alpha);
    std::uint32_t i = 0;
    if constexpr (Mmx) {
      const std::uint32_t groups = count & ~3u;
      if (groups != 0) {
        const __m128i source = _mm_set1_epi16(static_cast<short>(colour));
        const __m128i w5 = _mm_set1_epi16(static_cast<short>(weight >> 3));
        const __m128i w6 = _mm_set1_epi16(static_cast<short>(weight >> 2));
        for (; i + 8 <= groups; i += 8) {
          Store8Pixels(dest + i, BlendMmx16(Load8Pixels(dest + i), source, w5, w6));
        }
        for (; i < groups; i += 4) {
          Store4Pixels(dest + i, BlendMmx16(Load4Pixels(dest + i), source, w5, w6));
        }
      }
    }
    for (; i < count; ++i) {
      dest[i] = BlendPlain16(dest[i], colour, weight);
    }
  }
};

// ---- Copies ----

struct SCopyWrite {
  static void Run(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t*, std::uint32_t count)
  {
    std::memcpy(dest, source, 2 * static_cast<std::size_t>(count));
  }
};

template <EWeight Weight>
inline std::uint32_t PixelWeight(const std::uint8_t* alpha, std::uint32_t i)
{
  if constexpr (Weight == EWeight::Alpha) {
    return alpha[i];
  } else if constexpr (Weight == EWeight::Level) {
    return CurrentLevelRow[255];
  } else {
    return CurrentLevelRow[alpha[i]];
  }
}

// The bytes of a group of four or eight weights as 16-bit lanes.
template <int Lanes>
inline __m128i LoadWeightWords(const std::uint8_t* alpha)
{
  if constexpr (Lanes == 8) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha)), _mm_setzero_si128());
  } else {
    std::uint32_t four;
    std::memcpy(&four, alpha, 4);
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
    weights = _mm_srli_epi16(_mm_mullo_epi16(LoadWeightWords<Lanes>(alpha), _mm_set1_epi16(static_cast<short>(level))), 8);
  }
  w6 = _mm_srli_epi16(weights, 2);
  w5 = _mm_srli_epi16(weights, 3);
}

template <EWeight Weight, bool Mmx>
struct SCopyBlend {
  static void Run(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha, std::uint32_t count)
  {
    std::uint32_t i = 0;
    if constexpr (Mmx) {
      const std::uint32_t groups = count & ~3u;
      if (groups != 0) {
        const std::uint32_t level = Weight == EWeight::Alpha ? 0 : CurrentLevelRow[255];
        __m128i w5, w6;
        for (; i + 8 <= groups; i += 8) {
          GroupWeights<Weight, 8>(alpha + i, level, w5, w6);
          Store8Pixels(dest + i, BlendMmx16(Load8Pixels(dest + i), Load8Pixels(source + 2 * i), w5, w6));
        }
        for (; i < groups; i += 4) {
          GroupWeights<Weight, 4>(alpha + i, level, w5, w6);
          Store4Pixels(dest + i, BlendMmx16(Load4Pixels(dest + i), Load4Pixels(source + 2 * i), w5, w6));
        }
      }
    }
    for (; i < count; ++i) {
      dest[i] = BlendPlain16(dest[i], ReadPixel(source + 2 * i), PixelWeight<Weight>(alpha, i));
    }
  }
};

// ---- Table entries ----

template <class Kind, std::uint32_t N>
void FillFixed(std::uint16_t* dest, std::uint32_t colour, std::uint32_t)
{
  Kind::Run(dest, colour, 0, N);
}
template <class Kind>
void FillAny(std::uint16_t* dest, std::uint32_t colour, std::uint32_t count)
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
template <class Kind, std::uint32_t N>
void CopyFixed(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t)
{
  Kind::Run(dest, source, nullptr, N);
}
template <class Kind>
void CopyAny(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t count)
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

constexpr std::uint32_t FixedEntries = 17; // entries 0..16

template <class Routine, Routine General, Routine... Fixed>
constexpr std::array<Routine, SpanTableSize> MakeTable()
{
  std::array<Routine, SpanTableSize> table{};
  std::uint32_t i = 0;
  ((table[i++] = Fixed), ...);
  for (; i < SpanTableSize; ++i) {
    table[i] = General;
  }
  return table;
}

template <class Kind, std::size_t... N>
constexpr auto MakeFillTable(std::index_sequence<N...>)
{
  return MakeTable<SpanFillRoutine, &FillAny<Kind>, &FillFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N>
constexpr auto MakeFillAlphaTable(std::index_sequence<N...>)
{
  return MakeTable<SpanFillAlphaRoutine, &FillAlphaAny<Kind>, &FillAlphaFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N>
constexpr auto MakeCopyTable(std::index_sequence<N...>)
{
  return MakeTable<SpanCopyRoutine, &CopyAny<Kind>, &CopyFixed<Kind, N>...>();
}
template <class Kind, std::size_t... N>
constexpr auto MakeCopyAlphaTable(std::index_sequence<N...>)
{
  return MakeTable<SpanCopyAlphaRoutine, &CopyAlphaAny<Kind>, &CopyAlphaFixed<Kind, N>...>();
}

constexpr auto Counts = std::make_index_sequence<FixedEntries>();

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

constinit std::array<SpanFillRoutine, SpanTableSize> SpanFill = MakeFillTable<SFillWrite>(Counts);
constinit std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlpha = MakeFillAlphaTable<FillAlphaPlain>(Counts);
constinit std::array<SpanFillRoutine, SpanTableSize> SpanFillLevel = MakeFillTable<FillLevelPlain>(Counts);
constinit std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaLevel =
    MakeFillAlphaTable<FillAlphaLevelPlain>(Counts);
constinit std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaMmx =
    MakeFillAlphaTable<FillAlphaVector>(Counts);
constinit std::array<SpanFillRoutine, SpanTableSize> SpanFillLevelMmx = MakeFillTable<FillLevelVector>(Counts);
constinit std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaLevelMmx =
    MakeFillAlphaTable<FillAlphaLevelVector>(Counts);
constinit std::array<SpanCopyRoutine, SpanTableSize> SpanCopy = MakeCopyTable<SCopyWrite>(Counts);
constinit std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlpha = MakeCopyAlphaTable<CopyAlphaPlain>(Counts);
constinit std::array<SpanCopyRoutine, SpanTableSize> SpanCopyLevel = MakeCopyTable<CopyLevelPlain>(Counts);
constinit std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaLevel =
    MakeCopyAlphaTable<CopyAlphaLevelPlain>(Counts);
constinit std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaMmx =
    MakeCopyAlphaTable<CopyAlphaVector>(Counts);
constinit std::array<SpanCopyRoutine, SpanTableSize> SpanCopyLevelMmx = MakeCopyTable<CopyLevelVector>(Counts);
constinit std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaLevelMmx =
    MakeCopyAlphaTable<CopyAlphaLevelVector>(Counts);

namespace SpanGeneral {
const SpanFillRoutine Fill = &FillAny<SFillWrite>;
const SpanFillRoutine FillLevel = &FillAny<FillLevelPlain>;
const SpanFillRoutine FillLevelMmx = &FillAny<FillLevelVector>;
const SpanFillAlphaRoutine FillAlpha = &FillAlphaAny<FillAlphaPlain>;
const SpanFillAlphaRoutine FillAlphaLevel = &FillAlphaAny<FillAlphaLevelPlain>;
const SpanFillAlphaRoutine FillAlphaMmx = &FillAlphaAny<FillAlphaVector>;
const SpanFillAlphaRoutine FillAlphaLevelMmx = &FillAlphaAny<FillAlphaLevelVector>;
const SpanCopyRoutine Copy = &CopyAny<SCopyWrite>;
const SpanCopyRoutine CopyLevel = &CopyAny<CopyLevelPlain>;
const SpanCopyRoutine CopyLevelMmx = &CopyAny<CopyLevelVector>;
const SpanCopyAlphaRoutine CopyAlpha = &CopyAlphaAny<CopyAlphaPlain>;
const SpanCopyAlphaRoutine CopyAlphaLevel = &CopyAlphaAny<CopyAlphaLevelPlain>;
const SpanCopyAlphaRoutine CopyAlphaMmx = &CopyAlphaAny<CopyAlphaVector>;
const SpanCopyAlphaRoutine CopyAlphaLevelMmx = &CopyAlphaAny<CopyAlphaLevelVector>;
} // namespace SpanGeneral

namespace {
template <class Table, class Routine>
void CompleteTable(Table& table, Routine general)
{
  for (std::size_t i = FixedEntries; i < table.size(); ++i) {
    table[i] = general;
  }
}
} // namespace

void CompleteSpanTables()
{
  CompleteTable(SpanFill, SpanGeneral::Fill);
  CompleteTable(SpanFillAlpha, SpanGeneral::FillAlpha);
  CompleteTable(SpanFillLevel, SpanGeneral::FillLevel);
  CompleteTable(SpanFillAlphaLevel, SpanGeneral::FillAlphaLevel);
  CompleteTable(SpanFillAlphaMmx, SpanGeneral::FillAlphaMmx);
  CompleteTable(SpanFillLevelMmx, SpanGeneral::FillLevelMmx);
  CompleteTable(SpanFillAlphaLevelMmx, SpanGeneral::FillAlphaLevelMmx);
  CompleteTable(SpanCopy, SpanGeneral::Copy);
  CompleteTable(SpanCopyAlpha, SpanGeneral::CopyAlpha);
  CompleteTable(SpanCopyLevel, SpanGeneral::CopyLevel);
  CompleteTable(SpanCopyAlphaLevel, SpanGeneral::CopyAlphaLevel);
  CompleteTable(SpanCopyAlphaMmx, SpanGeneral::CopyAlphaMmx);
  CompleteTable(SpanCopyLevelMmx, SpanGeneral::CopyLevelMmx);
  CompleteTable(SpanCopyAlphaLevelMmx, SpanGeneral::CopyAlphaLevelMmx);
}
