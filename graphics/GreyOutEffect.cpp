/*
 * Draws 16-bit frames greyed and darkened according to a level that Update moves toward a target
 * over time. FindRoutine turns the level into a saturation and a brightness from 0 to 255 and
 * stores them in globals, which the span and row routines read while drawing. A routine must
 * therefore run before FindRoutine is called on another instance. GreyOutColor and GreyOutBlend do
 * the arithmetic for each pixel and use only their arguments.
 */
#include "graphics/GreyOutEffect.h"

#include "core/Stream.h"
#include "graphics/BlitRoutines.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/PackedRunWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{

// Shared by every instance: set by FindRoutine, read by its routine at once.
int g_saturation = 255;
int g_brightness = 255;

// Shared by all instances and filled with the same routines by each constructor; one routine
// serves every slot because it takes the run length as an argument.
std::array<SpanFillRoutine, kSpanTableSize> g_greyFillTable;
std::array<SpanFillAlphaRoutine, kSpanTableSize> g_greyFillAlphaTable;
std::array<SpanCopyRoutine, kSpanTableSize> g_greyCopyTable;
std::array<SpanCopyAlphaRoutine, kSpanTableSize> g_greyCopyAlphaTable;

// Fields widened to 8 bits by shifting alone (31 becomes 248, 63 252).
struct SWide {
  int red, green, blue;
};

SWide Widen(std::uint16_t p)
{
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

// Rounded to the nearest field value; blue's lowest bit set, so a painted
// pixel is never the transparent 0.
std::uint16_t Pack(int red, int green, int blue)
{
  // Computes v * 31 / 255 rounded to nearest: 123 gives (7626 + 255) / 510 = 15.
  auto round5 = [](int v) { return (v * 62 + 255) / 510; };
  auto round6 = [](int v) { return (v * 126 + 255) / 510; };
  return static_cast<std::uint16_t>(round5(red) << 11 | round6(green) << 5 | round5(blue) | 1);
}

// Pulls each channel toward the lightness, the mean of the largest and smallest channel, then
// scales by v. Pure red 0xF800 widens to 248, 0, 0 with lightness 124; at s = 0 and v = 255 each
// channel becomes 124 * 255 / 256 = 123. With s and v in 0..255 the results stay within 0..248 or
// 252, so Pack needs no clamp.
SWide Grey(std::uint16_t p, int s, int v)
{
  const SWide w = Widen(p);
  const int lightness = (std::max({w.red, w.green, w.blue}) + std::min({w.red, w.green, w.blue})) / 2;
  auto channel = [&](int x) {
    const int x1 = lightness + (x - lightness) * s / 256; // truncated toward zero
    return x1 * v / 256;
  };
  return {channel(w.red), channel(w.green), channel(w.blue)};
}

std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  // Copied bytewise because run data need not be aligned for 16-bit reads.
  std::memcpy(&v, p, 2);
  return v;
}

void GreySpanFill(std::uint16_t* dest, std::uint32_t colour, std::uint32_t count)
{
  // One colour fills the whole run, so it is converted once; the alpha version must blend per
  // pixel because the destination varies.
  const std::uint16_t value = GreyOutColor(static_cast<std::uint16_t>(colour), g_saturation, g_brightness);
  for (std::uint32_t i = 0; i < count; ++i) {
    dest[i] = value;
  }
}

void GreySpanFillAlpha(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha, std::uint32_t count)
{
  for (std::uint32_t i = 0; i < count; ++i) {
    dest[i] = GreyOutBlend(static_cast<std::uint16_t>(colour), dest[i], static_cast<int>(alpha & 0xFF), g_saturation,
                           g_brightness);
  }
}

void GreySpanCopy(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t count)
{
  for (std::uint32_t i = 0; i < count; ++i) {
    dest[i] = GreyOutColor(Read16(source + 2 * i), g_saturation, g_brightness);
  }
}

void GreySpanCopyAlpha(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha, std::uint32_t count)
{
  for (std::uint32_t i = 0; i < count; ++i) {
    dest[i] = GreyOutBlend(Read16(source + 2 * i), dest[i], alpha[i], g_saturation, g_brightness);
  }
}

void GreyOutDrawPackedRuns(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  DrawPackedRunsWithTables(source, s, dest, d,
                           {&g_greyCopyTable, &g_greyFillTable, &g_greyCopyAlphaTable, &g_greyFillAlphaTable});
}

void GreyOutDrawByteRuns(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  BlitRoutines::WalkByteRunSource(
      source, s, d,
      [dest](int y, int x, const std::uint8_t* pixels, int count) {
        auto* row = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(dest, x, y, 2));
        for (int i = 0; i < count; ++i) {
          const std::uint16_t p = Read16(pixels + 2 * i);
          // A zero pixel must be skipped before conversion: GreyOutColor would turn it into 1 and
          // paint it.
          if (p != 0) {
            row[i] = GreyOutColor(p, g_saturation, g_brightness);
          }
        }
      },
      [dest](int y, int x, const std::uint8_t* pixels, int count, const std::uint8_t* alpha) {
        auto* row = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(dest, x, y, 2));
        GreySpanCopyAlpha(row, pixels, alpha, static_cast<std::uint32_t>(count));
      });
}

int RoundToByte(float value)
{
  return static_cast<int>(std::nearbyint(value));
}

} // namespace

std::uint16_t GreyOutColor(std::uint16_t pixel, int saturation, int brightness)
{
  const SWide g = Grey(pixel, saturation, brightness);
  return Pack(g.red, g.green, g.blue);
}

std::uint16_t GreyOutBlend(std::uint16_t pixel, std::uint16_t dest, int alpha, int saturation, int brightness)
{
  const SWide g = Grey(pixel, saturation, brightness);
  const SWide d = Widen(dest);
  // Dividing by 256 means alpha 255 falls just short of the source: 248 over 0 gives 247.
  auto mix = [alpha](int x2, int dd) { return dd + (x2 - dd) * alpha / 256; };
  return Pack(mix(g.red, d.red), mix(g.green, d.green), mix(g.blue, d.blue));
}

int GetGreyOutSaturation()
{
  return g_saturation;
}

int GetGreyOutBrightness()
{
  return g_brightness;
}

// The target starts equal to the level, so Update does nothing until the target changes. Only
// 16-bit run-length sources onto plain 16-bit destinations get a routine.
CGreyOutEffect::CGreyOutEffect(float level, float rate) : m_rate(rate), m_level(level), m_target(level)
{
  g_greyFillTable.fill(GreySpanFill);
  g_greyFillAlphaTable.fill(GreySpanFillAlpha);
  g_greyCopyTable.fill(GreySpanCopy);
  g_greyCopyAlphaTable.fill(GreySpanCopyAlpha);
  AddRoutine(16, FrameEncodingPackedRuns, 16, FrameEncodingPlain, GreyOutDrawPackedRuns);
  AddRoutine(16, FrameEncodingByteRuns, 16, FrameEncodingPlain, GreyOutDrawByteRuns);
  m_paletteValue.SetKind(PaletteKindRemap);
}

CGreyOutEffect::~CGreyOutEffect() = default;

BlitRoutine CGreyOutEffect::FindRoutine(const CFrameInterface& source, const CFrameInterface& dest)
{
  // At full level no greying is needed, so the transparent mask blitter's routine is used and the
  // globals stay untouched.
  if (m_level == 1.0f) {
    return TransparentMaskBlitter().FindRoutine(source, dest);
  }
  const float saturation = m_level * 255.0f;
  // Brightness runs from the minimum at level 0 to full at level 1. Level 0.5 with minimum 0.5
  // gives 0.75 * 255 = 191.25, stored as 191.
  const float brightness = (m_minimumBrightness + (1.0f - m_minimumBrightness) * m_level) * 255.0f;
  g_saturation = std::clamp(RoundToByte(saturation), 0, 255);
  g_brightness = std::clamp(RoundToByte(brightness), 0, 255);
  return CBlitter::FindRoutine(source, dest);
}

void CGreyOutEffect::WriteAlpha(CStream& stream) const
{
  CBlitter::WriteAlpha(stream);
  stream.Write(&m_level, 4);
  stream.Write(&m_parameter, 4);
  stream.Write(&m_minimumBrightness, 4);
}

void CGreyOutEffect::ReadAlpha(CStream& stream)
{
  CBlitter::ReadAlpha(stream);
  float values[3];
  // Same order as WriteAlpha; a short read leaves all three fields unchanged.
  if (stream.Read(values, sizeof(values)) == sizeof(values)) {
    m_level = values[0];
    m_parameter = values[1];
    m_minimumBrightness = values[2];
  }
}

void CGreyOutEffect::Update(float seconds)
{
  if (m_level == m_target) {
    return;
  }
  const float step = seconds * m_rate;
  if (m_target < m_level) {
    m_level -= step;
    // Stops exactly on the target, which lets the equality test above end the movement. From 1.0
    // to 0.5 at rate 2 with 0.1 second steps: 0.8, 0.6, then 0.4 is raised to 0.5.
    if (m_level < m_target) {
      m_level = m_target;
    }
  } else {
    m_level += step;
    if (m_level > m_target) {
      m_level = m_target;
    }
  }
}
