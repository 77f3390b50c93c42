#include "graphics/AntialiasedLine.h"

#include "core/MulDiv.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/FrameInterface.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProxyGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace
{

std::int32_t ToFixed(float value)
{
  const double scaled = static_cast<double>(value) * 65536.0;
  if (!(scaled > std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (scaled >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(scaled);
}

std::int32_t ShiftToFixed(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value * 65536, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Writes pixel (x, y) of the frame's memory through blend(pointer, weight);
// the checked form writes only inside the area, in pixel coordinates.
struct SLineTarget {
  std::uint8_t* pixels;
  const std::uint32_t* rows;
  int bytesPerPixel;
  CRect area;
};

template <bool Checked, class Blend> inline void Plot(const SLineTarget& t, int x, int y, int weight, Blend& blend)
{
  if constexpr (Checked) {
    if (x < t.area.left || y < t.area.top || x >= t.area.right || y >= t.area.bottom) {
      return;
    }
  }
  blend(t.pixels + (static_cast<std::size_t>(t.rows[y]) + x) * t.bytesPerPixel, weight);
}

template <bool Checked, class Blend>
void Step(const SLineTarget& t, bool xMajor, std::int32_t startMajor, std::int32_t endMajor, std::int32_t minor,
          std::int32_t slope, Blend& blend)
{
  std::int64_t m = minor;
  for (std::int32_t major = startMajor >> 16; major <= (endMajor >> 16); ++major) {
    const int near = static_cast<int>(m >> 16);
    const int f8 = static_cast<int>((m >> 8) & 0xFF);
    if (xMajor) {
      Plot<Checked>(t, major, near, 255 - f8, blend);
      Plot<Checked>(t, major, near + 1, f8, blend);
    } else {
      Plot<Checked>(t, near, major, 255 - f8, blend);
      Plot<Checked>(t, near + 1, major, f8, blend);
    }
    m += slope;
  }
}

template <class Blend>
void StepLine(const SLineTarget& t, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Blend& blend)
{
  std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  std::int32_t startMajor = xMajor ? x1 : y1, endMajor = xMajor ? x2 : y2;
  std::int32_t startMinor = xMajor ? y1 : x1, endMinor = xMajor ? y2 : x2;
  std::int64_t majorDelta = xMajor ? dx : dy;
  std::int64_t minorDelta = xMajor ? dy : dx;
  if (majorDelta < 0) {
    std::swap(startMajor, endMajor);
    std::swap(startMinor, endMinor);
    majorDelta = -majorDelta;
    minorDelta = -minorDelta;
  }
  // Clipped end points lie inside a frame of at most 65535 pixels, so both
  // deltas fit the 32 bits the fixed-point division works in.
  std::int32_t slope = MulDivPow2(static_cast<std::int32_t>(minorDelta), static_cast<std::int32_t>(majorDelta), 16);
  if (std::llabs((majorDelta >> 16) * slope) > std::llabs(minorDelta)) {
    slope += slope > 0 ? -1 : 1; // never pass the far end point
  }
  // The minor position can pass an end point by up to one pixel (the loop
  // starts at the start's whole pixel), so the unchecked path needs a pixel
  // of room on both sides. The end points lie inside the area, so the major
  // position never leaves it.
  const std::int64_t areaLow = xMajor ? t.area.top : t.area.left, areaHigh = xMajor ? t.area.bottom : t.area.right;
  const int lowMinor = std::min(startMinor, endMinor) >> 16, highMinor = std::max(startMinor, endMinor) >> 16;
  if (lowMinor >= areaLow + 1 && highMinor + 2 < areaHigh) {
    Step<false>(t, xMajor, startMajor, endMajor, startMinor, slope, blend);
  } else {
    Step<true>(t, xMajor, startMajor, endMajor, startMinor, slope, blend);
  }
}

} // namespace

unsigned short BlendLinePixel16(unsigned short pixel, int red5, int green6, int blue5, int weight)
{
  const int r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
  // Arithmetic shifts: quotients rounded toward negative infinity.
  const int w5 = weight >> 3, w6 = weight >> 2;
  const int nr = r + (((red5 - r) * w5) >> 5);
  const int ng = g + (((green6 - g) * w6) >> 6);
  const int nb = b + (((blue5 - b) * w5) >> 5);
  return static_cast<unsigned short>(nr << 11 | ng << 5 | nb);
}

unsigned char BlendLinePixel8(unsigned char index, unsigned char lineIndex, int weight)
{
  const SChannelArrays& channels = GetChannelArrays();
  const SChannelPackingTables& packing = GetChannelPackingTables();
  const std::uint8_t* inverse = GetInverseColorTable().GetData();
  auto mix = [weight](int d, int l) { return d + (l - d) * weight / 256; }; // truncated toward zero
  const int r = mix(static_cast<int>(channels.red[index]), static_cast<int>(channels.red[lineIndex]));
  const int g = mix(static_cast<int>(channels.green[index]), static_cast<int>(channels.green[lineIndex]));
  const int b = mix(static_cast<int>(channels.blue[index]), static_cast<int>(channels.blue[lineIndex]));
  return inverse[packing.red555[r & 0xFF] + packing.green555[g & 0xFF] + packing.blue5[b & 0xFF]];
}

void DrawAntialiasedLine(CFrameInterface* frame, const CColor& color, float x1, float y1, float x2, float y2,
                         const CRect* clip)
{
  const std::uint32_t kind = frame->GetFormat() & 0xF0;
  if ((kind != FrameDepth8 && kind != FrameDepth16) || frame->GetPixelData() == nullptr) {
    return;
  }
  const int offsetX = frame->GetOffsetX(), offsetY = frame->GetOffsetY();
  std::int32_t fx1 = ToFixed(x1 - static_cast<float>(offsetX)), fy1 = ToFixed(y1 - static_cast<float>(offsetY));
  std::int32_t fx2 = ToFixed(x2 - static_cast<float>(offsetX)), fy2 = ToFixed(y2 - static_cast<float>(offsetY));
  // The end points are relative to the frame's pixels, so they are clipped
  // to the pixel area (the bounds, within the clip, less the offsets). The
  // pixels beside the line are kept to the same area.
  CRect bounds;
  frame->GetBounds(bounds);
  if (clip != nullptr && !CFrameInterface::IntersectRect(*clip, bounds)) {
    return;
  }
  const CRect pixelArea(
      ProxyGeometry::MovedRect(bounds, -static_cast<std::int64_t>(offsetX), -static_cast<std::int64_t>(offsetY)));
  const CRect area(ShiftToFixed(static_cast<std::int64_t>(bounds.left) - offsetX),
                   ShiftToFixed(static_cast<std::int64_t>(bounds.top) - offsetY),
                   ShiftToFixed(static_cast<std::int64_t>(bounds.right) - offsetX),
                   ShiftToFixed(static_cast<std::int64_t>(bounds.bottom) - offsetY));
  if (area.IsEmpty() || !CFrameInterface::ClipLine(area, fx1, fy1, fx2, fy2)) {
    return;
  }
  const SLineTarget target{frame->GetPixelData(), frame->GetRowOffsets(), kind == FrameDepth8 ? 1 : 2, pixelArea};
  if (kind == FrameDepth8) {
    if (!GetInverseColorTable().HasData()) {
      return; // no game palette to blend through
    }
    CColor lookup = color;
    const auto lineIndex = static_cast<std::uint8_t>(lookup.GetPaletteIndex());
    auto blend = [lineIndex](std::uint8_t* p, int weight) { *p = BlendLinePixel8(*p, lineIndex, weight); };
    constexpr std::int32_t kWhole = ~0xFFFF;
    StepLine(target, fx1 & kWhole, fy1 & kWhole, fx2 & kWhole, fy2 & kWhole, blend);
    return;
  }
  const std::uint16_t pixel = color.GetPixel16();
  const int red5 = pixel >> 11, green6 = (pixel >> 5) & 63, blue5 = pixel & 31;
  auto blend = [=](std::uint8_t* p, int weight) {
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    value = BlendLinePixel16(value, red5, green6, blue5, weight);
    std::memcpy(p, &value, 2);
  };
  StepLine(target, fx1, fy1, fx2, fy2, blend);
}
