/*
 * Registers the drawing routine for each supported pair of source and destination format, and
 * defines the plain 8- and 16-bit ones, which skip source pixels of value 0. Those routines share
 * one shape: AtFullAlpha first, then a lookup of the colours where needed, then ForEachPixel with
 * the per-pixel step. The 24- and 32-bit sources and the run-length ones use routines declared
 * elsewhere.
 */
#include "graphics/TransparentMaskBlitter.h"

#include "graphics/BlitRoutines.h"
#include "graphics/ColorTables.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"

using namespace BlitRoutines;

namespace
{

// Copying the bytes avoids reading through a cast pointer, which would break alignment and
// aliasing rules.
inline std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Gives null when the blitter's palette value is of another kind or has no data, so callers must
// test the result before indexing it.
const std::uint8_t* PaletteBytes(CBlitter* blitter)
{
  const CPaletteValue* value = blitter->GetPaletteValue();
  return value->GetKind() == PaletteKindPalette && value->HasData() ? value->GetData() : nullptr;
}

} // namespace

namespace BlitRoutines
{

void Transparent8To8(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<1, 1>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    if (*sp != 0) {
      *dp = *sp;
    }
  });
}

// The colours come from the 16-bit palette table, not from the blitter's own palette value as in
// the 24- and 32-bit forms, so no null test is made here.
void Transparent8To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint32_t* colours = GetPalette16Table();
  ForEachPixel<1, 2>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    if (*sp != 0) {
      // Table entries are 32 bits wide; the low 16 bits are the pixel.
      const auto value = static_cast<std::uint16_t>(colours[*sp]);
      std::memcpy(dp, &value, 2);
    }
  });
}

void Transparent8To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* palette = PaletteBytes(blitter);
  if (palette == nullptr) {
    return; // the system leaves this palette empty: nothing to take colours from
  }
  ForEachPixel<1, 3>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    // Transparency is decided by the index, not the colour: a black entry at index 7 is still
    // drawn, while index 0 is skipped whatever its colour.
    if (*sp != 0) {
      // Entries are 3 bytes, so index 5 is read from offset 15.
      std::memcpy(dp, palette + 3 * *sp, 3);
    }
  });
}

void Transparent8To32(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const std::uint8_t* palette = PaletteBytes(blitter);
  if (palette == nullptr) {
    return;
  }
  ForEachPixel<1, 4>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    if (*sp != 0) {
      std::memcpy(dp, palette + 3 * *sp, 3);
      // The palette supplies only three bytes; the fourth is set to full so the drawn pixel is
      // opaque. Skipped pixels keep their old fourth byte.
      dp[3] = 255;
    }
  });
}

void Transparent16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                       CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<2, 2>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    // Both bytes are tested together, so 0x0100 is drawn although its low byte is 0.
    if (Read16(sp) != 0) {
      std::memcpy(dp, sp, 2);
    }
  });
}

void Transparent16To24(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                       CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<2, 3>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    // The test is made on the 16-bit source value before conversion, so any non-zero pixel is
    // written, however dark it turns out in 24 bits.
    const std::uint16_t p = Read16(sp);
    if (p != 0) {
      Convert16To24Pixel(p, dp);
    }
  });
}

} // namespace BlitRoutines

CTransparentMaskBlitter::CTransparentMaskBlitter()
{
  CompleteSpanTables();
  // Asked once here; the choice between the MMX and the plain routines then stays fixed for this
  // blitter's lifetime.
  const bool mmx = HasMmx();
  AddRoutine(8, 0, 8, 0, Transparent8To8);
  AddRoutine(8, 0, 16, 0, Transparent8To16);
  AddRoutine(8, 0, 24, 0, Transparent8To24);
  AddRoutine(8, 0, 32, 0, Transparent8To32);
  AddRoutine(16, 0, 16, 0, Transparent16To16);
  AddRoutine(16, 0, 24, 0, Transparent16To24);
  AddRoutine(24, 0, 24, 0, Copy24To24);
  AddRoutine(24, 0, 32, 0, Convert24To32);
  AddRoutine(32, 0, 32, 0, Copy32To32);
  AddRoutine(8, 2, 8, 0, RunLength8To8);
  AddRoutine(16, 4, 16, 0, mmx ? PackedRuns16Mmx : PackedRuns16);
  AddRoutine(16, 2, 16, 0, mmx ? RunLength16To16Mmx : RunLength16To16);
  AddRoutine(24, 2, 24, 0, RunLength24To24);
  AddRoutine(24, 2, 32, 0, RunLength24To32);
  // Encoded 8-bit frames carry the banded encoding (same row syntax).
  AddRoutine(8, 1, 8, 0, RunLength8To8);
}

CTransparentMaskBlitter::~CTransparentMaskBlitter() = default;
