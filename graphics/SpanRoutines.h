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

constexpr int kSpanTableSize = 64;

extern std::array<SpanFillRoutine, kSpanTableSize> SpanFill;
extern std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlpha;
extern std::array<SpanFillRoutine, kSpanTableSize> SpanFillLevel;
extern std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaLevel;
extern std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaMmx;
extern std::array<SpanFillRoutine, kSpanTableSize> SpanFillLevelMmx;
extern std::array<SpanFillAlphaRoutine, kSpanTableSize> SpanFillAlphaLevelMmx;
extern std::array<SpanCopyRoutine, kSpanTableSize> SpanCopy;
extern std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlpha;
extern std::array<SpanCopyRoutine, kSpanTableSize> SpanCopyLevel;
extern std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaLevel;
extern std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaMmx;
extern std::array<SpanCopyRoutine, kSpanTableSize> SpanCopyLevelMmx;
extern std::array<SpanCopyAlphaRoutine, kSpanTableSize> SpanCopyAlphaLevelMmx;

// The general (any-count) routine of each table, for runs longer than 63
// pixels (the byte-run copies use them) and for tests.
namespace SpanGeneral
{
extern const SpanFillRoutine kFill, kFillLevel, kFillLevelMmx;
extern const SpanFillAlphaRoutine kFillAlpha, kFillAlphaLevel, kFillAlphaMmx, kFillAlphaLevelMmx;
extern const SpanCopyRoutine kCopy, kCopyLevel, kCopyLevelMmx;
extern const SpanCopyAlphaRoutine kCopyAlpha, kCopyAlphaLevel, kCopyAlphaMmx, kCopyAlphaLevelMmx;
} // namespace SpanGeneral

// Sets entries 17..63 of every table to the table's general routine. The
// tables are complete from the start; the Transparent Mask blitter calls this
// when it is built so that they stay so whatever was done to them.
void CompleteSpanTables();
