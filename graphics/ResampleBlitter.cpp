/*
 * Scales a 16-bit frame in two passes: source rows are filtered into an intermediate frame as wide
 * as the destination and as high as the source, then its columns are filtered into the
 * destination. Both passes unpack pixels into shared buffers, sum the weighted inputs of an output
 * and pack the sums to 565 through a clamping table. Weights, buffers and the intermediate live in
 * one static state kept between calls, so calls must not overlap. The horizontal pass has to
 * finish before the vertical one starts, as a column needs its whole height.
 */
#include "graphics/ResampleBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

// Both cubics give 1/18 at 1 and the outer one reaches 0 at 2, so the pieces meet without a jump.
// K(1.5) is about -0.035: negative weights can push a sum outside 0..255, which is why the packing
// clamps.
float MitchellKernel(float t)
{
  const float a = std::fabs(t);
  if (a < 1.0f) {
    return (7.0f * a * a * a - 12.0f * a * a + 16.0f / 3.0f) / 6.0f;
  }
  if (a < 2.0f) {
    return (-(7.0f / 3.0f) * a * a * a + 12.0f * a * a - 20.0f * a + 32.0f / 3.0f) / 6.0f;
  }
  return 0.0f;
}

// Output i sits at input position i / scale, so output 0 falls on input 0. Example: 2 outputs from
// 4 inputs give scale 0.5, c = 2 and reach 4; output 1 sits at x = 2 and walks j = -2..6.
void BuildResampleContributions(int outputs, int inputs, float scale,
                                std::vector<std::vector<SResampleContribution>>& lists)
{
  lists.assign(static_cast<std::size_t>(outputs), {});
  const float c = 1.0f / scale;
  // Reducing stretches the kernel by 1 / scale so that inputs between two outputs still count; the
  // weight is then multiplied by scale to keep the total near 1.
  const float reach = scale >= 1.0f ? 2.0f : 2.0f * c;
  for (int i = 0; i < outputs; ++i) {
    const float x = c * static_cast<float>(i);
    const auto first = static_cast<int>(std::ceil(x - reach));
    const auto last = static_cast<int>(std::floor(x + reach));
    for (int j = first; j <= last; ++j) {
      const float weight = scale >= 1.0f ? MitchellKernel(x - static_cast<float>(j))
                                         : scale * MitchellKernel(scale * (x - static_cast<float>(j)));
      // Positions outside are mirrored: with 4 inputs, j = -2 reads input 2, j = 4 reads 3 and j =
      // 6 reads 1. An input may stand in a list more than once; the entries are summed, so they
      // need no merging.
      int input = j < 0 ? -j : j;
      if (input >= inputs) {
        input = 2 * inputs - input - 1;
      }
      // Mirroring reaches past a source narrower than the filter: stay inside.
      input = std::clamp(input, 0, inputs - 1);
      lists[static_cast<std::size_t>(i)].push_back({input, weight});
    }
  }
}

namespace
{

// Packing of the sums -128..383 into the channels' places.
struct SClampedPacking {
  std::uint16_t blue[512];
  std::uint16_t green[512];
  std::uint16_t red[512];

  // Entry i stands for the sum i - 128, rounded and held to the field's range. Sum 128 is entry
  // 256: 128 x 31 / 255 + 0.5 = 16.06, so 16.
  SClampedPacking()
  {
    for (int i = 0; i < 512; ++i) {
      const auto v = static_cast<float>(i - 128);
      const auto c5 = static_cast<std::uint16_t>(std::floor(std::clamp(v * 31.0f / 255.0f + 0.5f, 0.0f, 31.0f)));
      const auto c6 = static_cast<std::uint16_t>(std::floor(std::clamp(v * 63.0f / 255.0f + 0.5f, 0.0f, 63.0f)));
      blue[i] = c5;
      red[i] = static_cast<std::uint16_t>(c5 << 11);
      green[i] = static_cast<std::uint16_t>(c6 << 5);
    }
  }

  // Rounds to the nearest integer and moves -128 to entry 0: -3.2 gives floor(125.3) = 125, whose
  // fields are 0. Sums beyond the table use its end entries.
  static int Index(float sum) { return std::clamp(static_cast<int>(std::floor(sum + 128.5f)), 0, 511); }

  std::uint16_t Pack(float blueSum, float greenSum, float redSum) const
  {
    return static_cast<std::uint16_t>(red[Index(redSum)] | green[Index(greenSum)] | blue[Index(blueSum)]);
  }
};

// A contribution list laid out flat for the four-wide form, without the
// entries whose weight is 0 (at the filter's reach): adding 0 x input changes
// a sum only from -0 to +0, which packs the same.
struct SFlatContributions {
  // first and count are indexed by output and mark its stretch of input and weight, which run in
  // parallel.
  std::vector<int> first;
  std::vector<int> count;
  std::vector<int> input;
  std::vector<float> weight;

  void Build(const std::vector<std::vector<SResampleContribution>>& lists)
  {
    first.clear();
    count.clear();
    input.clear();
    weight.clear();
    for (const std::vector<SResampleContribution>& list : lists) {
      first.push_back(static_cast<int>(input.size()));
      for (const SResampleContribution& c : list) {
        if (c.weight != 0.0f) {
          input.push_back(c.input);
          weight.push_back(c.weight);
        }
      }
      count.push_back(static_cast<int>(input.size()) - first.back());
    }
  }
};

// One pass's lists in both layouts, with the sizes they were built for; the -1 sizes make the
// first Update build them.
struct SPassLists {
  std::vector<std::vector<SResampleContribution>> lists;
  SFlatContributions flat;
  float scale = 0.0f;
  int outputs = -1;
  int inputs = -1;

  void Update(int newOutputs, int newInputs)
  {
    const float newScale = static_cast<float>(newOutputs) / static_cast<float>(newInputs);
    if (newScale != scale || newOutputs != outputs || newInputs != inputs) {
      BuildResampleContributions(newOutputs, newInputs, newScale, lists);
      // Derived from lists, so built after them and under the same condition; otherwise the two
      // forms would use different weights.
      flat.Build(lists);
      scale = newScale;
      outputs = newOutputs;
      inputs = newInputs;
    }
  }
};

struct SResampleState {
  CFrame intermediate;
  SPassLists horizontal, vertical;
  SClampedPacking packing;
  std::vector<std::uint8_t> blue, green, red; // one unpacked source row or column
  // The four-wide form: four rows (or columns) unpacked, lane by lane.
  std::vector<float> blue4, green4, red4;
};

// Constructed at the first call and shared by the blitter's routine and ResampleFrame16.
SResampleState& GetResampleState()
{
  static SResampleState state;
  return state;
}

std::uint16_t* Row16(CFrameInterface* frame, int y)
{
  return reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(frame, 0, y, 2));
}

// The low bits stay 0 instead of repeating the high ones: pixel 0xFFFF gives 248, 252 and 248.
// Unpack4 must give the same values.
void Unpack(std::uint16_t p, std::uint8_t& blue, std::uint8_t& green, std::uint8_t& red)
{
  blue = static_cast<std::uint8_t>(p << 3);
  green = static_cast<std::uint8_t>((p >> 5) << 2);
  red = static_cast<std::uint8_t>((p >> 8) & 0xF8);
}

// One pass: outputs x = sum of weight x input for every list.
std::uint16_t Resample(const std::vector<SResampleContribution>& list, const SResampleState& state)
{
  float b = 0.0f, g = 0.0f, r = 0.0f;
  // Float addition depends on order: Accumulate4 adds in this list order too, and reordering one
  // alone would break the equality of the forms.
  for (const SResampleContribution& c : list) {
    const auto at = static_cast<std::size_t>(c.input);
    b += c.weight * state.blue[at];
    g += c.weight * state.green[at];
    r += c.weight * state.red[at];
  }
  return state.packing.Pack(b, g, r);
}

// The plain form, one source row into its intermediate row.
void HorizontalRowPlain(CFrameInterface* source, SResampleState& state, int y)
{
  // The whole row is unpacked first because neighbouring outputs read overlapping inputs.
  const std::uint16_t* in = Row16(source, y);
  for (int x = 0; x < source->GetWidth(); ++x) {
    const auto at = static_cast<std::size_t>(x);
    Unpack(in[x], state.blue[at], state.green[at], state.red[at]);
  }
  std::uint16_t* out = Row16(&state.intermediate, y);
  for (int x = 0; x < state.intermediate.GetWidth(); ++x) {
    out[x] = Resample(state.horizontal.lists[static_cast<std::size_t>(x)], state);
  }
}

// The plain form, one intermediate column into its destination column.
void VerticalColumnPlain(SResampleState& state, CFrameInterface* dest, int x)
{
  for (int y = 0; y < state.intermediate.GetHeight(); ++y) {
    const auto at = static_cast<std::size_t>(y);
    Unpack(Row16(&state.intermediate, y)[x], state.blue[at], state.green[at], state.red[at]);
  }
  for (int y = 0; y < dest->GetHeight(); ++y) {
    Row16(dest, y)[x] = Resample(state.vertical.lists[static_cast<std::size_t>(y)], state);
  }
}

#if defined(__SSE2__)
// The four-wide form: four rows of the horizontal pass (or four columns of
// the vertical one) at once, each lane doing the plain form's float
// operations in the plain form's order, so the results are the same bits.

constexpr int kLanes = 4;

struct SChannels4 {
  __m128 blue, green, red;
};

// Four 565 pixels as floats of their 8-bit channels, as Unpack gives them.
SChannels4 Unpack4(__m128i pixels32)
{
  // The upper half of each 32-bit lane is 0, which is why red needs no mask.
  const __m128i blue = _mm_slli_epi32(_mm_and_si128(pixels32, _mm_set1_epi32(31)), 3);
  const __m128i green = _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(pixels32, 5), _mm_set1_epi32(63)), 2);
  const __m128i red = _mm_slli_epi32(_mm_srli_epi32(pixels32, 11), 3);
  return {_mm_cvtepi32_ps(blue), _mm_cvtepi32_ps(green), _mm_cvtepi32_ps(red)};
}

__m128i Load4Pixels(const std::uint16_t* at)
{
  // Reads exactly 8 bytes, so four pixels must remain in the row; memcpy lifts the need for
  // alignment.
  std::uint64_t bits;
  std::memcpy(&bits, at, sizeof bits);
  return _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(bits)), _mm_setzero_si128());
}

// The packing table index of four sums: floor(sum + 128.5) held to 0..511
// (the clamp first, so that truncation is the floor).
__m128i PackIndex4(__m128 sum)
{
  const __m128 shifted = _mm_add_ps(sum, _mm_set1_ps(128.5f));
  // 511.5 truncates to 511, the last entry. A sum of -200 becomes -71.5, is raised to 0 and picks
  // entry 0, as Index does.
  const __m128 held = _mm_min_ps(_mm_max_ps(shifted, _mm_setzero_ps()), _mm_set1_ps(511.5f));
  return _mm_cvttps_epi32(held);
}

void Pack4(const SClampedPacking& packing, const __m128 sums[3], std::uint16_t out[kLanes])
{
  // The table lookups are done lane by lane, so the indices go through memory; _mm_store_si128
  // needs the 16-byte alignment.
  alignas(16) std::int32_t blue[kLanes], green[kLanes], red[kLanes];
  _mm_store_si128(reinterpret_cast<__m128i*>(blue), PackIndex4(sums[0]));
  _mm_store_si128(reinterpret_cast<__m128i*>(green), PackIndex4(sums[1]));
  _mm_store_si128(reinterpret_cast<__m128i*>(red), PackIndex4(sums[2]));
  for (int lane = 0; lane < kLanes; ++lane) {
    out[lane] =
        static_cast<std::uint16_t>(packing.red[red[lane]] | packing.green[green[lane]] | packing.blue[blue[lane]]);
  }
}

// The sums of one output over four lanes of unpacked inputs (lane-major).
void Accumulate4(const SFlatContributions& flat, std::size_t output, const SResampleState& state, __m128 sums[3])
{
  __m128 b = _mm_setzero_ps(), g = _mm_setzero_ps(), r = _mm_setzero_ps();
  const int first = flat.first[output];
  const int last = first + flat.count[output];
  for (int k = first; k < last; ++k) {
    const __m128 weight = _mm_set1_ps(flat.weight[static_cast<std::size_t>(k)]);
    // Input n occupies floats 4n to 4n + 3, one per lane.
    const std::size_t at = kLanes * static_cast<std::size_t>(flat.input[static_cast<std::size_t>(k)]);
    b = _mm_add_ps(b, _mm_mul_ps(weight, _mm_loadu_ps(state.blue4.data() + at)));
    g = _mm_add_ps(g, _mm_mul_ps(weight, _mm_loadu_ps(state.green4.data() + at)));
    r = _mm_add_ps(r, _mm_mul_ps(weight, _mm_loadu_ps(state.red4.data() + at)));
  }
  sums[0] = b;
  sums[1] = g;
  sums[2] = r;
}

// Four source rows from y into their intermediate rows.
void HorizontalRows4(CFrameInterface* source, SResampleState& state, int y)
{
  const int width = source->GetWidth();
  const std::uint16_t* rows[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    rows[lane] = Row16(source, y + lane);
  }
  int x = 0;
  // Stops while a full load still fits: a width of 10 takes x = 0 and 4 here and leaves pixels 8
  // and 9 to the scalar loop.
  for (; x + kLanes <= width; x += kLanes) {
    SChannels4 c[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      c[lane] = Unpack4(Load4Pixels(rows[lane] + x));
    }
    // Rows by pixels to pixels by rows: each pixel's four rows side by side.
    _MM_TRANSPOSE4_PS(c[0].blue, c[1].blue, c[2].blue, c[3].blue);
    _MM_TRANSPOSE4_PS(c[0].green, c[1].green, c[2].green, c[3].green);
    _MM_TRANSPOSE4_PS(c[0].red, c[1].red, c[2].red, c[3].red);
    for (int i = 0; i < kLanes; ++i) {
      const std::size_t at = kLanes * static_cast<std::size_t>(x + i);
      _mm_storeu_ps(state.blue4.data() + at, c[i].blue);
      _mm_storeu_ps(state.green4.data() + at, c[i].green);
      _mm_storeu_ps(state.red4.data() + at, c[i].red);
    }
  }
  // Fills the same lane-major layout: pixel 9 of lane 2 goes to index 4 x 9 + 2 = 38.
  for (; x < width; ++x) {
    for (int lane = 0; lane < kLanes; ++lane) {
      std::uint8_t blue, green, red;
      Unpack(rows[lane][x], blue, green, red);
      const std::size_t at = kLanes * static_cast<std::size_t>(x) + static_cast<std::size_t>(lane);
      state.blue4[at] = blue;
      state.green4[at] = green;
      state.red4[at] = red;
    }
  }
  std::uint16_t* out[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    out[lane] = Row16(&state.intermediate, y + lane);
  }
  for (int o = 0; o < state.intermediate.GetWidth(); ++o) {
    __m128 sums[3];
    Accumulate4(state.horizontal.flat, static_cast<std::size_t>(o), state, sums);
    std::uint16_t packed[kLanes];
    Pack4(state.packing, sums, packed);
    for (int lane = 0; lane < kLanes; ++lane) {
      out[lane][o] = packed[lane];
    }
  }
}

// Four intermediate columns from x into their destination columns.
void VerticalColumns4(SResampleState& state, CFrameInterface* dest, int x)
{
  // No transpose is needed: four neighbours in a row belong to four columns and already are the
  // lanes. Columns x to x + 3 must exist, which the caller's loop bound ensures.
  for (int y = 0; y < state.intermediate.GetHeight(); ++y) {
    const SChannels4 c = Unpack4(Load4Pixels(Row16(&state.intermediate, y) + x));
    const std::size_t at = kLanes * static_cast<std::size_t>(y);
    _mm_storeu_ps(state.blue4.data() + at, c.blue);
    _mm_storeu_ps(state.green4.data() + at, c.green);
    _mm_storeu_ps(state.red4.data() + at, c.red);
  }
  for (int y = 0; y < dest->GetHeight(); ++y) {
    __m128 sums[3];
    Accumulate4(state.vertical.flat, static_cast<std::size_t>(y), state, sums);
    std::uint16_t packed[kLanes];
    Pack4(state.packing, sums, packed);
    std::memcpy(Row16(dest, y) + x, packed, sizeof packed);
  }
}
#endif

// Without SSE2 in the build, a request for the Sse2 form takes the plain one.
bool UsesFourWide(EResampleForm form)
{
#if defined(__SSE2__)
  return form == EResampleForm::Sse2;
#else
  static_cast<void>(form);
  return false;
#endif
}

void ResampleWhole(CFrameInterface* source, CFrameInterface* dest, EResampleForm form)
{
  const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
  const int destWidth = dest->GetWidth(), destHeight = dest->GetHeight();
  // Empty frames end here: the scale divides by the source size, and clamping to 0..inputs - 1
  // needs at least one input.
  if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0) {
    return;
  }
  SResampleState& state = GetResampleState();
  // The intermediate holds 16-bit results whatever the screen depth.
  if (state.intermediate.GetWidth() != destWidth || state.intermediate.GetHeight() != sourceHeight ||
      state.intermediate.GetBitDepth() != 16) {
    state.intermediate.Create(destWidth, sourceHeight, 16);
  }
  // The buffers hold a source row in one pass and an intermediate column, as long as the source
  // height, in the other: 300 x 200 needs 300.
  const std::size_t longest = static_cast<std::size_t>(std::max(sourceWidth, sourceHeight));
  state.blue.resize(longest);
  state.green.resize(longest);
  state.red.resize(longest);
  state.horizontal.Update(destWidth, sourceWidth);
  state.vertical.Update(destHeight, sourceHeight);
  const bool fourWide = UsesFourWide(form);
  // Both counters carry on from the four-wide loops into the plain ones: a height of 10 takes rows
  // 0 to 7 in fours, then 8 and 9 singly.
  int y = 0;
  int x = 0;
#if defined(__SSE2__)
  if (fourWide) {
    // Lane-major floats: four values per input.
    state.blue4.resize(kLanes * longest + kLanes);
    state.green4.resize(kLanes * longest + kLanes);
    state.red4.resize(kLanes * longest + kLanes);
    for (; y + kLanes <= sourceHeight; y += kLanes) {
      HorizontalRows4(source, state, y);
    }
  }
#endif
  for (; y < sourceHeight; ++y) {
    HorizontalRowPlain(source, state, y);
  }
#if defined(__SSE2__)
  if (fourWide) {
    for (; x + kLanes <= destWidth; x += kLanes) {
      VerticalColumns4(state, dest, x);
    }
  }
#endif
  for (; x < destWidth; ++x) {
    VerticalColumnPlain(state, dest, x);
  }
}

void Resample16To16(CFrameInterface* source, const CRect&, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  // A rectangle reaching even one pixel outside the destination cancels the draw; it is not
  // clipped.
  if (d.IsEmpty() || d.left < 0 || d.top < 0 || d.right > dest->GetWidth() || d.bottom > dest->GetHeight()) {
    return;
  }
  ResampleWhole(source, dest, EResampleForm::Sse2);
}

} // namespace

CResampleBlitter::CResampleBlitter()
{
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, Resample16To16);
}

CResampleBlitter::~CResampleBlitter() = default;

// Null frames and other depths are ignored without a report, so a caller that needs to know must
// check beforehand.
void ResampleFrame16(CFrameInterface* source, CFrameInterface* dest, EResampleForm form)
{
  if (source != nullptr && dest != nullptr && source->GetBitDepth() == 16 && dest->GetBitDepth() == 16) {
    ResampleWhole(source, dest, form);
  }
}

// The one instance is constructed at the first call and owned by this function; callers must not
// delete it.
CBlitter& ResampleBlitter()
{
  static CResampleBlitter blitter;
  return blitter;
}
