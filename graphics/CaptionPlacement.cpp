#include "graphics/CaptionPlacement.h"

#include "graphics/Blitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

struct SCapitalRows {
  int top = 0;
  int height = 0;
};

// The rows of the glyph drawn alone on a cleared frame of its own depth at
// full alpha: those holding any pixel.
SCapitalRows Measure(const CFont& font, const CFrame* glyph)
{
  SCapitalRows rows{0, font.GetHeight()};
  if (glyph == nullptr || glyph->GetWidth() <= 0 || font.GetHeight() <= 0) {
    return rows;
  }
  CFrame scratch;
  scratch.Create(glyph->GetWidth(), font.GetHeight(), glyph->GetBitDepth());
  const std::size_t rowBytes = static_cast<std::size_t>(scratch.GetWidth()) * ((scratch.GetBitDepth() + 7) / 8);
  for (int y = 0; y < scratch.GetHeight(); ++y) {
    std::memset(scratch.GetPixelAddress(0, y), 0, rowBytes);
  }
  CBlitter* blitter = font.GetFontBlitter();
  const float alpha = blitter != nullptr ? blitter->GetAlpha() : 1.0f;
  if (blitter != nullptr) {
    blitter->SetAlpha(1.0f);
  }
  scratch.DrawFrame(const_cast<CFrame*>(glyph), 0, 0, blitter);
  if (blitter != nullptr) {
    blitter->SetAlpha(alpha);
  }
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < scratch.GetHeight(); ++y) {
    const std::uint8_t* row = scratch.GetPixelAddress(0, y);
    if (std::any_of(row, row + rowBytes, [](std::uint8_t byte) { return byte != 0; })) {
      top = top < 0 ? y : top;
      bottom = y + 1;
    }
  }
  if (top >= 0) {
    rows.top = top;
    rows.height = bottom - top;
  }
  return rows;
}

// Measured each time (one glyph drawn on a small frame): a font built again
// has new glyphs, possibly where the old ones were.
SCapitalRows RowsOf(const CFont& font)
{
  const bool hasCapital = font.GetFrameCount() > 0 && 'H' >= font.GetFirstCode() && 'H' <= font.GetLastCode();
  return Measure(font, hasCapital ? font.GetFrame('H' - font.GetFirstCode()) : nullptr);
}

} // namespace

int CCaptionPlacement::GetCapitalTop(const CFont& font)
{
  return RowsOf(font).top;
}

int CCaptionPlacement::GetCapitalHeight(const CFont& font)
{
  return RowsOf(font).height;
}

int CCaptionPlacement::GetCentredTop(const CFont& font, int boxHeight)
{
  const int spare = boxHeight - GetCapitalHeight(font);
  // Rounded down, negative spares too.
  const int above = spare >= 0 ? spare / 2 : -((1 - spare) / 2);
  return above - GetCapitalTop(font);
}
