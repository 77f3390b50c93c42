/*
 * Decodes run-encoded 16-bit rows and hands each visible piece to a span routine chosen by its
 * length. DrawPackedRunsWithTables finds the rows and column limits, and DrawRow walks one row,
 * skipping gaps and cutting runs at the limits. The main stream is drawn before the translucent
 * one, so translucent pixels go over what is already there.
 */
#include "graphics/PackedRunWalk.h"

#include "graphics/BlitRoutines.h"

#include <cstring>

namespace
{

std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// One row; alpha is null for the main stream. Runs are cut to [left, right)
// of the destination row; x0 is the destination column of source column 0.
void DrawRow(const std::uint8_t* row, const std::uint8_t* alpha, std::uint16_t* destRow, int x0, int left, int right,
             const SSpanTableSet& tables)
{
  // A row has no end mark: decoding stops once x reaches right, so the row's runs must cover that
  // distance.
  int x = x0;
  while (x < right) {
    const std::uint8_t control = *row++;
    // The top bit marks a gap that takes no pixel or alpha bytes: 0x83 skips 3 columns. Otherwise
    // 0x45 means 5 separate pixels (10 bytes), and 0x05 means one colour (2 bytes) repeated 5
    // times.
    if ((control & 0x80) != 0) {
      x += control & 0x7F;
      continue;
    }
    const int n = control & 0x3F;
    const bool literal = (control & 0x40) != 0;
    const std::uint8_t* pixels = row;
    const std::uint8_t* alphaBytes = alpha;
    row += literal ? 2 * n : 2;
    if (alpha != nullptr) {
      alpha += literal ? n : 1;
    }
    int start = x;
    const int end = x + n < right ? x + n : right;
    // Advances by the full length, even for a cut run, so that the next run starts in its proper
    // column.
    x += n;
    if (start < left) {
      // Separate pixels must skip the hidden ones: a run starting at 4 with left = 6 drops 2
      // pixels, thus 4 bytes, and 2 alpha bytes. A repeated colour needs only the later start.
      if (literal) {
        pixels += 2 * (left - start);
        if (alphaBytes != nullptr) {
          alphaBytes += left - start;
        }
      }
      start = left;
    }
    // Reached by runs wholly left of the limit and by runs of length 0.
    if (end <= start) {
      continue;
    }
    // At most 63, as n has six bits; it indexes the span tables directly.
    const auto count = static_cast<std::uint32_t>(end - start);
    std::uint16_t* dest = destRow + start;
    if (alphaBytes == nullptr) {
      literal ? (*tables.copy)[count](dest, pixels, count) : (*tables.fill)[count](dest, Read16(pixels), count);
    } else if (literal) {
      (*tables.copyAlpha)[count](dest, pixels, alphaBytes, count);
    } else {
      (*tables.fillAlpha)[count](dest, Read16(pixels), *alphaBytes, count);
    }
  }
}

} // namespace

void DrawPackedRunsWithTables(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                              const SSpanTableSet& tables)
{
  const int x0 = d.left - s.left;
  // A whole-width row cut to the destination rectangle is the row itself.
  const bool wholeWidth = s.left == 0 && s.right == source->GetWidth();
  const int left = wholeWidth ? x0 : d.left;
  const int right = wholeWidth ? x0 + source->GetWidth() : d.right;
  const std::uint8_t* main = source->GetPixelData();
  const std::uint32_t* mainRows = source->GetRowOffsets();
  if (main != nullptr && mainRows != nullptr) {
    for (int y = s.top; y < s.bottom; ++y) {
      // Points at column 0, because DrawRow works in absolute destination columns.
      auto* destRow = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(dest, 0, d.top + (y - s.top), 2));
      DrawRow(main + mainRows[y], nullptr, destRow, x0, left, right, tables);
    }
  }
  const std::uint8_t* translucent = source->GetTranslucentData();
  const std::uint8_t* alpha = source->GetAlphaData();
  // The translucent stream is optional, and it is useless without its alpha bytes.
  if (translucent == nullptr || alpha == nullptr) {
    return;
  }
  const std::uint32_t* translucentRows = source->GetTranslucentRowOffsets();
  const std::uint32_t* alphaRows = source->GetAlphaRowOffsets();
  for (int y = s.top; y < s.bottom; ++y) {
    auto* destRow = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(dest, 0, d.top + (y - s.top), 2));
    DrawRow(translucent + translucentRows[y], alpha + alphaRows[y], destRow, x0, left, right, tables);
  }
}
