#include "graphics/CaptionPlacement.h"

#include "graphics/Blitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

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

// The capital's glyph, or none.
const CFrame* CapitalOf(const CFont& font)
{
  const bool hasCapital = font.GetFrameCount() > 0 && 'H' >= font.GetFirstCode() && 'H' <= font.GetLastCode();
  return hasCapital ? font.GetFrame('H' - font.GetFirstCode()) : nullptr;
}

// What a font measured to, and what it was measured on.
struct SMeasuredFont {
  std::uint64_t framesVersion = 0;
  const CFrame* glyph = nullptr;
  SCapitalRows rows;
};

// Captions ask for the rows every time they are drawn: each font is measured
// once, and again when its frames change (a font built again has new
// glyphs, possibly where the old ones were; a font made where a deleted one
// was has frames of another version) or its code range names another glyph.
SCapitalRows RowsOf(const CFont& font)
{
  static std::mutex mutex;
  static std::unordered_map<const CFont*, SMeasuredFont> measured;
  const CFrame* glyph = CapitalOf(font);
  const std::lock_guard<std::mutex> lock(mutex);
  SMeasuredFont& entry = measured[&font];
  if (entry.framesVersion != font.GetFramesVersion() || entry.glyph != glyph) {
    entry = SMeasuredFont{font.GetFramesVersion(), glyph, Measure(font, glyph)};
  }
  return entry.rows;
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
