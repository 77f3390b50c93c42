#pragma once
// The span routines that paint the runs of 16-bit packed-run frames: fourteen
// tables of 64 routines indexed by the pixel count (0..63). Fill tables paint
// one colour (repeat runs), copy tables the run's own pixels (literal runs);
// plainly, at the alpha stream's bytes, at the blitter's level or at both;
// the blending ones in the plain form and in the "MMX" form (groups of four,
// the remainder in the plain form). Entry 0 does nothing, entries 1..16 are
// specialised for their count, entries 17..63 loop over the count argument.
// Nothing is clipped here: callers pass the exact count.

#include <array>
#include <cstdint>

// colour: low 16 bits are the pixel. alpha: low 8 bits are the run's weight.
using SpanFillRoutine = void (*)(std::uint16_t* dest, std::uint32_t colour, std::uint32_t count);
using SpanFillAlphaRoutine = void (*)(std::uint16_t* dest, std::uint32_t colour, std::uint32_t alpha,
                                      std::uint32_t count);
// source: count little-endian pixels, any alignment; alpha: count weights.
using SpanCopyRoutine = void (*)(std::uint16_t* dest, const std::uint8_t* source, std::uint32_t count);
using SpanCopyAlphaRoutine = void (*)(std::uint16_t* dest, const std::uint8_t* source, const std::uint8_t* alpha,
                                      std::uint32_t count);

constexpr int SpanTableSize = 64;

extern std::array<SpanFillRoutine, SpanTableSize> SpanFill;
extern std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlpha;
extern std::array<SpanFillRoutine, SpanTableSize> SpanFillLevel;
extern std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaLevel;
extern std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaMmx;
extern std::array<SpanFillRoutine, SpanTableSize> SpanFillLevelMmx;
extern std::array<SpanFillAlphaRoutine, SpanTableSize> SpanFillAlphaLevelMmx;
extern std::array<SpanCopyRoutine, SpanTableSize> SpanCopy;
extern std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlpha;
extern std::array<SpanCopyRoutine, SpanTableSize> SpanCopyLevel;
extern std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaLevel;
extern std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaMmx;
extern std::array<SpanCopyRoutine, SpanTableSize> SpanCopyLevelMmx;
extern std::array<SpanCopyAlphaRoutine, SpanTableSize> SpanCopyAlphaLevelMmx;

// The general (any-count) routine of each table, for runs longer than 63
// pixels (the byte-run copies use them) and for tests.
namespace SpanGeneral {
extern const SpanFillRoutine Fill, FillLevel, FillLevelMmx;
extern const SpanFillAlphaRoutine FillAlpha, FillAlphaLevel, FillAlphaMmx, FillAlphaLevelMmx;
extern const SpanCopyRoutine Copy, CopyLevel, CopyLevelMmx;
extern const SpanCopyAlphaRoutine CopyAlpha, CopyAlphaLevel, CopyAlphaMmx, CopyAlphaLevelMmx;
} // namespace SpanGeneral

// Sets entries 17..63 of every table to the table's general routine. The
// tables are complete from the start; the Transparent Mask blitter calls this
// when it is built so that they stay so whatever was done to them.
void CompleteSpanTables();
