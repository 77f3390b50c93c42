/*
 * Replaces each covered destination pixel by the next colour of a fixed chain, looked up in a
 * table by the pixel's present value. FindRoutine builds the tables before it hands out a routine,
 * so drawing can rely on them. The routines differ only in how they find the covered pixels: a
 * whole rectangle for plain sources, or the runs of an encoded one. The tables are shared by all
 * instances and are built once.
 */
#include "graphics/OverlapBlitBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/PackedRunWalk.h"
#include "graphics/PaletteValue.h"

#include <array>
#include <cstring>

namespace
{

struct SRgb {
  int red, green, blue;
};

// base, step 1 .. step 4, white; blue maps to itself.
constexpr SRgb kChain[] = {{1, 150, 16}, {1, 250, 8}, {200, 250, 24}, {245, 162, 32}, {250, 3, 40}, {255, 255, 255}};
constexpr SRgb kBlue = {0, 0, 200};

std::uint16_t g_stepTable16[256];
std::uint8_t g_stepTable8[256];
// Separate flags, because the 16-bit table needs no palette while the 8-bit one has to wait for
// it.
bool g_built16 = false;
bool g_built8 = false;

// The rounded channel reductions of the default copy blitter.
std::uint16_t Pixel16(const SRgb& c)
{
  // Rounds v * 31 / 255 to the nearest whole number with integers only: 150 gives (9300 + 255) /
  // 510 = 18. round6 does the same with 63.
  auto round5 = [](int v) { return static_cast<std::uint16_t>((v * 62 + 255) / 510); };
  auto round6 = [](int v) { return static_cast<std::uint16_t>((v * 126 + 255) / 510); };
  return static_cast<std::uint16_t>(round5(c.red) << 11 | round6(c.green) << 5 | round5(c.blue));
}

std::uint8_t PaletteIndex(const SRgb& c)
{
  CColor color(c.red, c.green, c.blue, 255);
  return static_cast<std::uint8_t>(color.GetPaletteIndex());
}

// A 16-bit pixel is recognised by its low byte alone, so the chain colours must differ there. They
// do: the chain is 0x04A2, 0x07C1, 0xC7C3, 0xF504, 0xF025, 0xFFFF, and blue is 0x0018.
void Build16()
{
  for (std::uint16_t& entry : g_stepTable16) {
    // The answer for a pixel outside the chain. No chain colour has the low byte 0xC8, so such a
    // pixel keeps this value on later steps.
    entry = 0x00C8;
  }
  // A pixel with low byte 0, such as black, enters the chain here: 0x0000 becomes 0x04A2, then
  // 0x07C1, and so on up to white.
  g_stepTable16[0] = Pixel16(kChain[0]);
  for (std::size_t i = 0; i + 1 < std::size(kChain); ++i) {
    g_stepTable16[Pixel16(kChain[i]) & 0xFF] = Pixel16(kChain[i + 1]);
  }
  const std::uint16_t white = Pixel16(kChain[std::size(kChain) - 1]), blue = Pixel16(kBlue);
  // White ends the chain and must map to itself; otherwise the next draw would send it to the
  // filler value.
  g_stepTable16[white & 0xFF] = white;
  g_stepTable16[blue & 0xFF] = blue;
  g_built16 = true;
}

void Build8()
{
  // An index outside the chain steps to 255.
  std::memset(g_stepTable8, 255, sizeof(g_stepTable8));
  g_stepTable8[0] = PaletteIndex(kChain[0]);
  for (std::size_t i = 0; i + 1 < std::size(kChain); ++i) {
    g_stepTable8[PaletteIndex(kChain[i])] = PaletteIndex(kChain[i + 1]);
  }
  const std::uint8_t white = PaletteIndex(kChain[std::size(kChain) - 1]), blue = PaletteIndex(kBlue);
  // Written last, so these two win if a chain colour has the same nearest index.
  g_stepTable8[white] = white;
  g_stepTable8[blue] = blue;
  g_built8 = true;
}

inline void Step16(std::uint16_t* dest, std::uint32_t count)
{
  for (std::uint32_t i = 0; i < count; ++i) {
    dest[i] = g_stepTable16[dest[i] & 0xFF];
  }
}

// The same step for rows addressed as bytes; memcpy avoids reading a 16-bit value through a
// pointer that may not be aligned for it.
inline void Step16Bytes(std::uint8_t* dest, std::uint32_t count)
{
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint16_t p;
    std::memcpy(&p, dest + 2 * i, 2);
    p = g_stepTable16[p & 0xFF];
    std::memcpy(dest + 2 * i, &p, 2);
  }
}

// The span routines ignore their source pixels and alpha bytes.
void StepFill(std::uint16_t* dest, std::uint32_t, std::uint32_t count)
{
  Step16(dest, count);
}
void StepFillAlpha(std::uint16_t* dest, std::uint32_t, std::uint32_t, std::uint32_t count)
{
  Step16(dest, count);
}
void StepCopy(std::uint16_t* dest, const std::uint8_t*, std::uint32_t count)
{
  Step16(dest, count);
}
void StepCopyAlpha(std::uint16_t* dest, const std::uint8_t*, const std::uint8_t*, std::uint32_t count)
{
  Step16(dest, count);
}

// The run walker picks a routine by the run's length. Here the length makes no difference, so each
// slot holds the same routine.
template <class T> std::array<T, kSpanTableSize> Every(T routine)
{
  std::array<T, kSpanTableSize> table;
  table.fill(routine);
  return table;
}

const std::array<SpanFillRoutine, kSpanTableSize> kOpaqueFill = Every<SpanFillRoutine>(StepFill);
const std::array<SpanCopyRoutine, kSpanTableSize> kOpaqueCopy = Every<SpanCopyRoutine>(StepCopy);
const std::array<SpanFillAlphaRoutine, kSpanTableSize> kTranslucentFill = Every<SpanFillAlphaRoutine>(StepFillAlpha);
const std::array<SpanCopyAlphaRoutine, kSpanTableSize> kTranslucentCopy = Every<SpanCopyAlphaRoutine>(StepCopyAlpha);

// Opaque and translucent runs step their pixels alike, since all four tables lead to Step16.
void OverlapPackedRuns(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                       CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  DrawPackedRunsWithTables(source, s, dest, d, {&kOpaqueCopy, &kOpaqueFill, &kTranslucentCopy, &kTranslucentFill});
}

// A plain source counts as covering the whole rectangle, so its pixels are never read. There is no
// bounds check: d must already lie inside the destination.
void OverlapPlain8(CFrameInterface*, const CRect&, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  for (int y = d.top; y < d.bottom; ++y) {
    std::uint8_t* row = BlitRoutines::PixelAt(dest, d.left, y, 1);
    for (int i = 0; i < d.right - d.left; ++i) {
      row[i] = g_stepTable8[row[i]];
    }
  }
}

void OverlapPlain16(CFrameInterface*, const CRect&, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  for (int y = d.top; y < d.bottom; ++y) {
    Step16Bytes(BlitRoutines::PixelAt(dest, d.left, y, 2), static_cast<std::uint32_t>(d.right - d.left));
  }
}

void OverlapByteRuns8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  auto step = [dest](int y, int x, const std::uint8_t*, int count) {
    std::uint8_t* row = BlitRoutines::PixelAt(dest, x, y, 1);
    for (int i = 0; i < count; ++i) {
      row[i] = g_stepTable8[row[i]];
    }
  };
  // The walker reports runs through two callbacks, the second with one more byte pointer. That
  // pointer is dropped, so both kinds of run count as one step.
  BlitRoutines::WalkByteRunSource(
      source, s, d, step,
      [&](int y, int x, const std::uint8_t* p, int count, const std::uint8_t*) { step(y, x, p, count); });
}

void OverlapByteRuns16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                       CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  auto step = [dest](int y, int x, const std::uint8_t*, int count) {
    Step16Bytes(BlitRoutines::PixelAt(dest, x, y, 2), static_cast<std::uint32_t>(count));
  };
  BlitRoutines::WalkByteRunSource(
      source, s, d, step,
      [&](int y, int x, const std::uint8_t* p, int count, const std::uint8_t*) { step(y, x, p, count); });
}

} // namespace

// The table holds zeros until the first FindRoutine has filled it.
const std::uint16_t* GetOverlapStepTable16()
{
  return g_stepTable16;
}

const std::uint8_t* GetOverlapStepTable8()
{
  return g_stepTable8;
}

COverlapBlitBlitter::COverlapBlitBlitter()
{
  AddRoutine(16, FrameEncodingPackedRuns, 16, FrameEncodingPlain, OverlapPackedRuns);
  AddRoutine(8, FrameEncodingPlain, 8, FrameEncodingPlain, OverlapPlain8);
  AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingPlain, OverlapPlain16);
  AddRoutine(8, FrameEncodingByteRuns, 8, FrameEncodingPlain, OverlapByteRuns8);
  AddRoutine(16, FrameEncodingByteRuns, 16, FrameEncodingPlain, OverlapByteRuns16);
}

COverlapBlitBlitter::~COverlapBlitBlitter() = default;

// If the palette is still missing, the 8-bit table is left alone and tried again at the next
// lookup.
BlitRoutine COverlapBlitBlitter::FindRoutine(const CFrameInterface& source, const CFrameInterface& dest)
{
  if (!g_built16) {
    Build16();
  }
  // Palette indices mean nothing before the game palette is loaded.
  if (!g_built8 && GetGamePalette().HasData()) {
    Build8();
  }
  return CBlitter::FindRoutine(source, dest);
}
