#include "graphics/ResampleBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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

void BuildResampleContributions(int outputs, int inputs, float scale,
                                std::vector<std::vector<SResampleContribution>>& lists)
{
  lists.assign(static_cast<std::size_t>(outputs), {});
  const float c = 1.0f / scale;
  const float reach = scale >= 1.0f ? 2.0f : 2.0f * c;
  for (int i = 0; i < outputs; ++i) {
    const float x = c * static_cast<float>(i);
    const auto first = static_cast<int>(std::ceil(x - reach));
    const auto last = static_cast<int>(std::floor(x + reach));
    for (int j = first; j <= last; ++j) {
      const float weight = scale >= 1.0f ? MitchellKernel(x - static_cast<float>(j))
                                         : scale * MitchellKernel(scale * (x - static_cast<float>(j)));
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

  static int Index(float sum) { return std::clamp(static_cast<int>(std::floor(sum + 128.5f)), 0, 511); }

  std::uint16_t Pack(float blueSum, float greenSum, float redSum) const
  {
    return static_cast<std::uint16_t>(red[Index(redSum)] | green[Index(greenSum)] | blue[Index(blueSum)]);
  }
};

struct SResampleState {
  CFrame intermediate;
  std::vector<std::vector<SResampleContribution>> horizontal, vertical;
  float horizontalScale = 0.0f, verticalScale = 0.0f;
  int horizontalOutputs = -1, horizontalInputs = -1, verticalOutputs = -1, verticalInputs = -1;
  SClampedPacking packing;
  std::vector<std::uint8_t> blue, green, red; // one unpacked source row or column
};

SResampleState& GetResampleState()
{
  static SResampleState state;
  return state;
}

void UpdateLists(std::vector<std::vector<SResampleContribution>>& lists, float& scale, int& outputs, int& inputs,
                 int newOutputs, int newInputs)
{
  const float newScale = static_cast<float>(newOutputs) / static_cast<float>(newInputs);
  if (newScale != scale || newOutputs != outputs || newInputs != inputs) {
    BuildResampleContributions(newOutputs, newInputs, newScale, lists);
    scale = newScale;
    outputs = newOutputs;
    inputs = newInputs;
  }
}

std::uint16_t PixelAt16(CFrameInterface* frame, int x, int y)
{
  std::uint16_t v;
  std::memcpy(&v, BlitRoutines::PixelAt(frame, x, y, 2), 2);
  return v;
}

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
  for (const SResampleContribution& c : list) {
    const auto at = static_cast<std::size_t>(c.input);
    b += c.weight * state.blue[at];
    g += c.weight * state.green[at];
    r += c.weight * state.red[at];
  }
  return state.packing.Pack(b, g, r);
}

void Resample16To16(CFrameInterface* source, const CRect&, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  if (d.IsEmpty() || d.left < 0 || d.top < 0 || d.right > dest->GetWidth() || d.bottom > dest->GetHeight()) {
    return;
  }
  const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
  const int destWidth = dest->GetWidth(), destHeight = dest->GetHeight();
  if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0) {
    return;
  }
  SResampleState& state = GetResampleState();
  // The intermediate holds 16-bit results whatever the screen depth.
  if (state.intermediate.GetWidth() != destWidth || state.intermediate.GetHeight() != sourceHeight ||
      state.intermediate.GetBitDepth() != 16) {
    state.intermediate.Create(destWidth, sourceHeight, 16);
  }
  const std::size_t longest = static_cast<std::size_t>(std::max(sourceWidth, sourceHeight));
  state.blue.resize(longest);
  state.green.resize(longest);
  state.red.resize(longest);

  UpdateLists(state.horizontal, state.horizontalScale, state.horizontalOutputs, state.horizontalInputs, destWidth,
              sourceWidth);
  for (int y = 0; y < sourceHeight; ++y) {
    for (int x = 0; x < sourceWidth; ++x) {
      const auto at = static_cast<std::size_t>(x);
      Unpack(PixelAt16(source, x, y), state.blue[at], state.green[at], state.red[at]);
    }
    auto* out = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(&state.intermediate, 0, y, 2));
    for (int x = 0; x < destWidth; ++x) {
      out[x] = Resample(state.horizontal[static_cast<std::size_t>(x)], state);
    }
  }

  UpdateLists(state.vertical, state.verticalScale, state.verticalOutputs, state.verticalInputs, destHeight,
              sourceHeight);
  for (int x = 0; x < destWidth; ++x) {
    for (int y = 0; y < sourceHeight; ++y) {
      const auto at = static_cast<std::size_t>(y);
      Unpack(PixelAt16(&state.intermediate, x, y), state.blue[at], state.green[at], state.red[at]);
    }
    for (int y = 0; y < destHeight; ++y) {
      const std::uint16_t value = Resample(state.vertical[static_cast<std::size_t>(y)], state);
      std::memcpy(BlitRoutines::PixelAt(dest, x, y, 2), &value, 2);
    }
  }
}

} // namespace

CResampleBlitter::CResampleBlitter()
{
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, Resample16To16);
}

CResampleBlitter::~CResampleBlitter() = default;

CBlitter& ResampleBlitter()
{
  static CResampleBlitter blitter;
  return blitter;
}
