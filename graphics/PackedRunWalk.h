#pragma once
// Draws a 16-bit packed-run source (encoding 4) into a plain 16-bit frame
// through a set of four span tables: the main stream with the copy and fill
// tables, then the translucent stream with the alpha tables and the alpha
// stream's bytes. Blitters with a colour transform of their own (Overlap
// Blit, the grey-out effect) paint their runs this way. Rows that cover the
// whole source width are decoded without clipping; other rows are cut to the
// destination rectangle.

#include "graphics/Rect.h"
#include "graphics/SpanRoutines.h"

#include <array>

class CFrameInterface;

struct SSpanTableSet {
  const std::array<SpanCopyRoutine, kSpanTableSize>* copy;
  const std::array<SpanFillRoutine, kSpanTableSize>* fill;
  const std::array<SpanCopyAlphaRoutine, kSpanTableSize>* copyAlpha;
  const std::array<SpanFillAlphaRoutine, kSpanTableSize>* fillAlpha;
};

// The source is validated and both rectangles have the same size and lie
// inside their frames (as every blit routine is called).
void DrawPackedRunsWithTables(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* dest,
                              const CRect& destRect, const SSpanTableSet& tables);
