#include "world/WaterWarpEffectFrame.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/NamedList.h"
#include "core/ObjectFileTable.h"
#include "core/ObjectLocators.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/ScreenDepth.h"
#include "graphics/Sequence.h"
#include "kernel/effects/WarpEffect.h"
#include "kernel/map/GroundTextureTable.h"
#include "world/LayerGameResources.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

constexpr int kMask = CWaterWarpEffectFrame::kSize - 1;

CNamedList* RenderTypeList()
{
  static const SNamedRecord records[] = {
      {CWaterWarpEffectFrame::RenderTypeHorizontal, "Horizontal", nullptr},
      {CWaterWarpEffectFrame::RenderTypeVertical, "Vertical", nullptr},
      {CWaterWarpEffectFrame::RenderTypeHorizontalThenVertical, "Horizontal Then Vertical", nullptr},
      {CWaterWarpEffectFrame::RenderTypeVerticalThenHorizontal, "Vertical Then Horizontal", nullptr},
      {CWaterWarpEffectFrame::RenderTypeHorizontalThenVerticalAnimated, "Horizontal Then Vertical Animated", nullptr},
      {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* GroundTextureList()
{
  return &GetGroundTextureTable();
}

CNamedList* AnimatedTextureList()
{
  return &GetAnimatedTextureTable();
}

const bool kWaterWarpLocatorRegistered = (RegisterSourceFileLocator(&LocateWaterWarpEffectFile), true);

// The sum of two waves at their phases for each of the 128 indices: the
// shift that row or column i gets.
struct SShiftTable {
  int shift[CWaterWarpEffectFrame::kSize];

  SShiftTable(const CWaterWaveFormData& a, const CWaterWaveFormData& b, float gameTime)
  {
    const std::int64_t pa = a.GetPhase(gameTime);
    const std::int64_t pb = b.GetPhase(gameTime);
    for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
      shift[i] = a.GetEntry(pa + i) + b.GetEntry(pb + i);
    }
  }
  int At(int i) const { return shift[i & kMask]; }
};

// Plain 128 x 128 rows: pixel (row, column) of either frame.
template <class Pixel> struct TPixels {
  Pixel* pixels;
  const std::uint32_t* rows;
  Pixel& At(int row, int column) const
  {
    return pixels[rows[row & kMask] + static_cast<std::uint32_t>(column & kMask)];
  }
};

template <class Pixel> TPixels<Pixel> PixelsOf(const CFrame& frame)
{
  return TPixels<Pixel>{reinterpret_cast<Pixel*>(frame.GetPixelData()), frame.GetRowOffsets()};
}

template <class Pixel>
void WarpHorizontal(const TPixels<const Pixel>& in, const TPixels<Pixel>& out, const SShiftTable& h)
{
  for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
    const int shift = h.At(i);
    for (int j = 0; j < CWaterWarpEffectFrame::kSize; ++j) {
      out.At(i, j) = in.At(i, j + shift);
    }
  }
}

template <class Pixel>
void WarpVertical(const TPixels<const Pixel>& in, const TPixels<Pixel>& out, const SShiftTable& v)
{
  for (int j = 0; j < CWaterWarpEffectFrame::kSize; ++j) {
    for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
      out.At(j, i) = in.At(j + v.At(i), i);
    }
  }
}

// True when the rows follow one another without gaps, so that a pixel's
// index in the whole frame wraps at 128 x 128 by one mask.
bool IsContiguous(const std::uint32_t* rows)
{
  for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
    if (rows[i] != static_cast<std::uint32_t>(i * CWaterWarpEffectFrame::kSize)) {
      return false;
    }
  }
  return true;
}

// One output row, at(j) giving pixel j. Sixteen-bit pixels are gathered
// eight into a register per store (single 16-bit stores between the
// scattered loads cost more than the loads), in two halves of four, so that
// each insert waits on three before it rather than seven.
template <class Pixel, class At> void GatherRow(At at, Pixel* row)
{
  if constexpr (sizeof(Pixel) == 2) {
    for (int j = 0; j < CWaterWarpEffectFrame::kSize; j += 8) {
      __m128i low = _mm_cvtsi32_si128(at(j));
      __m128i high = _mm_cvtsi32_si128(at(j + 4));
      low = _mm_insert_epi16(low, at(j + 1), 1);
      high = _mm_insert_epi16(high, at(j + 5), 1);
      low = _mm_insert_epi16(low, at(j + 2), 2);
      high = _mm_insert_epi16(high, at(j + 6), 2);
      low = _mm_insert_epi16(low, at(j + 3), 3);
      high = _mm_insert_epi16(high, at(j + 7), 3);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j), _mm_unpacklo_epi64(low, high));
    }
  } else {
    for (int j = 0; j < CWaterWarpEffectFrame::kSize; ++j) {
      row[j] = at(j);
    }
  }
}

// Contiguous source: column k of output row i reads row i + V(k), index
// (i + V(k)) x 128 + k. Where no V(k) takes row i past the source's first
// or last row, that is row i's own pixels at the signed offset V(k) x 128 + k,
// one load with no wrap; the rows near the edges wrap the index at the
// frame's end, which wraps the row and keeps the column. The tables hold 256
// entries so that a row starting at column H(i) reads 128 of them in order.
template <class Pixel>
void WarpHorizontalThenVerticalContiguous(const Pixel* in, const TPixels<Pixel>& out, const SShiftTable& h,
                                          const SShiftTable& v)
{
  constexpr int kSize = CWaterWarpEffectFrame::kSize;
  constexpr std::uint32_t kFrameMask = kSize * kSize - 1;
  std::ptrdiff_t offset[2 * kSize];
  std::uint32_t wrappedIndex[2 * kSize];
  int lowest = 0;
  int highest = 0;
  for (int k = 0; k < kSize; ++k) {
    offset[k] = offset[k + kSize] = static_cast<std::ptrdiff_t>(v.shift[k]) * kSize + k;
    wrappedIndex[k] = wrappedIndex[k + kSize] = static_cast<std::uint32_t>((v.shift[k] & kMask) * kSize + k);
    lowest = std::min(lowest, v.shift[k]);
    highest = std::max(highest, v.shift[k]);
  }
  for (int i = 0; i < kSize; ++i) {
    const int start = h.shift[i] & kMask;
    Pixel* row = &out.At(i, 0);
    if (lowest >= -i && highest < kSize - i) {
      const Pixel* base = in + static_cast<std::ptrdiff_t>(i) * kSize;
      const std::ptrdiff_t* index = offset + start;
      GatherRow<Pixel>([&](int j) { return base[index[j]]; }, row);
    } else {
      const std::uint32_t* index = wrappedIndex + start;
      const auto rowBase = static_cast<std::uint32_t>(i * kSize);
      GatherRow<Pixel>([&](int j) { return in[(index[j] + rowBase) & kFrameMask]; }, row);
    }
  }
}

// Row i reads column k = j + H(i) from row i + V(k): each output row walks
// the columns from its own starting column.
template <class Pixel>
void WarpHorizontalThenVertical(const TPixels<const Pixel>& in, const TPixels<Pixel>& out, const SShiftTable& h,
                                const SShiftTable& v)
{
  if (IsContiguous(in.rows)) {
    WarpHorizontalThenVerticalContiguous(in.pixels, out, h, v);
    return;
  }
  for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
    const int start = h.At(i);
    Pixel* row = &out.At(i, 0);
    for (int j = 0; j < CWaterWarpEffectFrame::kSize; ++j) {
      const int k = (j + start) & kMask;
      row[j] = in.At(v.shift[k] + i, k);
    }
  }
}

// Column i reads row k = j + V(i) at column i + H(k).
template <class Pixel>
void WarpVerticalThenHorizontal(const TPixels<const Pixel>& in, const TPixels<Pixel>& out, const SShiftTable& v,
                                const SShiftTable& h)
{
  for (int j = 0; j < CWaterWarpEffectFrame::kSize; ++j) {
    for (int i = 0; i < CWaterWarpEffectFrame::kSize; ++i) {
      const int k = (j + v.At(i)) & kMask;
      out.At(j, i) = in.At(k, h.shift[k] + i);
    }
  }
}

bool IsPlainSource(const CFrame* frame, int depth)
{
  return frame != nullptr && frame->GetPixelData() != nullptr && frame->GetRowOffsets() != nullptr &&
         (frame->GetFormat() & FrameEncodingMask) == FrameEncodingPlain && frame->GetBitDepth() == depth &&
         frame->GetWidth() == CWaterWarpEffectFrame::kSize && frame->GetHeight() == CWaterWarpEffectFrame::kSize;
}

} // namespace

IMPLEMENT_PERSISTENT(CWaterWarpEffectFrame, 1.0f, CWaterWarpEffect)

void CWaterWarpEffectFrame::DeclareProperties(CPropertyBuilder<CWaterWarpEffectFrame>& p)
{
  p.Enum("Render Type", &CWaterWarpEffectFrame::m_renderType, &RenderTypeList, "Horizontal Then Vertical");
  p.AddDescriptor(new CIndexEnumProperty("Static Texture", CFieldAccess::Of(&CWaterWarpEffectFrame::m_staticTexture), 4,
                                         &GroundTextureList, 1, false));
  p.AddDescriptor(new CIndexEnumProperty("Animated Texture",
                                         CFieldAccess::Of(&CWaterWarpEffectFrame::m_animatedTexture), 4,
                                         &AnimatedTextureList, 1, false));
}

// No time equals NaN, so the first request always computes the frame.
CWaterWarpEffectFrame::CWaterWarpEffectFrame() : m_lastUpdateTime(std::numeric_limits<float>::quiet_NaN()) {}

CWaterWarpEffectFrame::~CWaterWarpEffectFrame() = default;

CFrame* CWaterWarpEffectFrame::GetFrame()
{
  return GetFrameAt(GetWarpGameTime());
}

CFrame* CWaterWarpEffectFrame::GetFrameAt(float gameTime)
{
  if (gameTime == m_lastUpdateTime) {
    return m_output.get();
  }
  m_lastUpdateTime = gameTime;
  if (!m_output) {
    m_output = std::make_unique<CFrame>();
    m_output->Create(kSize, kSize, GetScreenBitDepth());
  }
  if (const CFrame* source = FindSource(gameTime)) {
    Warp(*source, gameTime);
  }
  return m_output.get();
}

const CFrame* CWaterWarpEffectFrame::FindSource(float gameTime) const
{
  const CFrame* source = nullptr;
  if (m_renderType == RenderTypeHorizontalThenVerticalAnimated) {
    CSequence* sequence = GetAnimatedTextureTable().GetSequence(m_animatedTexture);
    const std::uint32_t count = sequence != nullptr ? sequence->GetFrameCount() : 0;
    if (count == 0) {
      return nullptr;
    }
    const double position = std::nearbyint(static_cast<double>(gameTime) * sequence->GetFramesPerSecond());
    const std::int64_t whole = std::fabs(position) < 9.0e15 ? static_cast<std::int64_t>(position) : 0;
    const std::int64_t index = ((whole % count) + count) % count;
    source = sequence->GetFrame(static_cast<std::uint32_t>(index));
  } else {
    source = GetGroundTextureTable().GetFrame(m_staticTexture);
  }
  return IsPlainSource(source, m_output->GetBitDepth()) ? source : nullptr;
}

void CWaterWarpEffectFrame::Warp(const CFrame& source, float gameTime)
{
  const SShiftTable horizontal(m_h2Wave, m_h1Wave, gameTime);
  const SShiftTable vertical(m_v2Wave, m_v1Wave, gameTime);
  const bool wide = m_output->GetBitDepth() == 16;
  const TPixels<const std::uint16_t> in16 = PixelsOf<const std::uint16_t>(source);
  const TPixels<std::uint16_t> out16 = PixelsOf<std::uint16_t>(*m_output);
  switch (m_renderType) {
  case RenderTypeHorizontal:
    if (wide) {
      WarpHorizontal(in16, out16, horizontal);
    }
    break;
  case RenderTypeVertical:
    if (wide) {
      WarpVertical(in16, out16, vertical);
    }
    break;
  case RenderTypeHorizontalThenVertical:
  case RenderTypeHorizontalThenVerticalAnimated:
    if (wide) {
      WarpHorizontalThenVertical(in16, out16, horizontal, vertical);
    } else if (m_output->GetBitDepth() == 8) {
      WarpHorizontalThenVertical(PixelsOf<const std::uint8_t>(source), PixelsOf<std::uint8_t>(*m_output), horizontal,
                                 vertical);
    }
    break;
  case RenderTypeVerticalThenHorizontal:
    if (wide) {
      WarpVerticalThenHorizontal(in16, out16, vertical, horizontal);
    }
    break;
  default:
    break;
  }
}

bool LocateWaterWarpEffectFile(const CPersistentObject* object, CRefString& outPath)
{
  return dynamic_cast<const CWaterWarpEffect*>(object) != nullptr &&
         GetWaterWarpEffectTable().LocateFile(object, outPath);
}

CWaterWarpEffectFrame* LoadWaterWarpEffect(const char* folder, const char* name)
{
  const std::string path = std::string(folder) + "/" + name + ".txt";
  // Loaded during play: a damaged file fails this load with one log line.
  CContentLoadScope damage(("the water warp \"" + path + "\"").c_str());
  CPersistentObject* object = LoadObjectFile(path.c_str(), 0, false);
  if (damage.Failed()) {
    LogContentProblem(path.c_str(), damage.Describe().c_str());
    delete object;
    return nullptr;
  }
  auto* warp = dynamic_cast<CWaterWarpEffectFrame*>(object);
  if (warp == nullptr) {
    delete object;
  }
  return warp;
}
