// CFrame::DrawPaletteChart: the frame's palette drawn as swatches into the
// frame itself, for looking at palettes.

#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"

#include <cstdio>

namespace
{

constexpr int kSwatchSize = 16;
constexpr int kSwatchesPerRow = 16;
constexpr int kPaletteEntries = 256;
constexpr int kTextRow = kSwatchSize * kPaletteEntries / kSwatchesPerRow;

CRect SwatchRect(int index)
{
  const int x = (index % kSwatchesPerRow) * kSwatchSize;
  const int y = (index / kSwatchesPerRow) * kSwatchSize;
  return CRect(x, y, x + kSwatchSize, y + kSwatchSize);
}

// The pixels of an 8-bit frame are indices into its own palette: a swatch
// holds the entry's index itself, not the nearest colour of another palette.
void FillIndexRect(CFrame& frame, const CRect& rect, int index)
{
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      frame.PutPixel8(x, y, static_cast<std::uint8_t>(index));
    }
  }
}

void OutlineIndexRect(CFrame& frame, const CRect& rect, int index)
{
  FillIndexRect(frame, CRect(rect.left, rect.top, rect.right, rect.top + 1), index);
  FillIndexRect(frame, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), index);
  FillIndexRect(frame, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), index);
  FillIndexRect(frame, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), index);
}

} // namespace

void CFrame::DrawPaletteChart(int index, CFont* font)
{
  if (!HasPalette()) {
    return;
  }
  CPaletteValue& palette = GetPalette();
  const bool indexed = GetBitDepth() == 8;
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (indexed) {
      FillIndexRect(*this, SwatchRect(i), i);
    } else {
      std::uint8_t red, green, blue;
      palette.GetEntry(i, red, green, blue);
      const CColor color(red, green, blue, 255);
      FillRect(SwatchRect(i), &color);
    }
  }
  // Only a real entry is marked and described: its colour is read from the palette.
  if (index < 0 || index >= kPaletteEntries) {
    return;
  }
  const CRect swatch = SwatchRect(index);
  const CRect outline(swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1);
  if (indexed) {
    OutlineIndexRect(*this, outline, palette.FindNearest(255, 255, 255, 0, kPaletteEntries));
  } else {
    DrawRectOutline(outline, &kColorWhite);
  }
  if (font != nullptr) {
    std::uint8_t red, green, blue;
    palette.GetEntry(index, red, green, blue);
    char text[64];
    std::snprintf(text, sizeof(text), "I:%d, R:%d, G:%d, B:%d", index, red, green, blue);
    font->DrawString(this, 0, kTextRow, text);
  }
}
