/*
 * Rewrites a run-length stream of 16-bit pixels into one with fewer, longer runs for drawing.
 * Short repeats are expanded and joined with the literals around them, while skips and long
 * repeats are kept. Derive handles the rows in order, and DeriveRow gathers pixels that
 * FlushLiterals writes out.
 */
#include "graphics/DrawingRuns.h"

#include "graphics/RunLengthRows.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr int kLongestRun = 0x3F;
constexpr std::uint8_t kSkipFlag = 0x80;
constexpr std::uint8_t kLiteralFlag = 0x40;
constexpr int kPixelBytes = 2;

} // namespace

bool CDrawingRuns::Derive(const SRunStream& stored, int width, int height)
{
  // Four bytes are reserved for the total size, filled in at the end; row offsets count from the
  // block's start and so include them.
  m_block.assign(4, 0);
  m_rowOffsets.clear();
  m_storedBlock = nullptr;
  bool changed = false;
  for (int y = 0; y < height; ++y) {
    m_rowOffsets.push_back(static_cast<std::uint32_t>(m_block.size()));
    // DeriveRow stands before the || so that it runs for every row, even after a change was found.
    changed = DeriveRow(stored.block + stored.rowOffsets[y], width) || changed;
  }
  m_pendingLiterals = {};
  if (!changed) {
    m_block = {};
    m_rowOffsets = {};
    return false;
  }
  // Every row table has at least two entries; a one-row frame's second one
  // is never read for drawing.
  m_rowOffsets.resize(static_cast<std::size_t>(std::max(height, 2)), m_rowOffsets.back());
  const auto size = static_cast<std::uint32_t>(m_block.size());
  std::memcpy(m_block.data(), &size, 4);
  m_block.shrink_to_fit();
  m_rowOffsets.shrink_to_fit();
  m_levelRuns.Derive(stored, width, height);
  m_storedBlock = stored.block;
  return true;
}

bool CDrawingRuns::DeriveRow(const std::uint8_t* row, int width)
{
  // The stored stream was validated, so its runs cover exactly the width.
  bool changed = false;
  for (int x = 0; x < width;) {
    const std::uint8_t control = *row++;
    if ((control & kSkipFlag) != 0) {
      // Pending pixels come before this skip on screen, so they must be written first.
      FlushLiterals();
      m_block.push_back(control);
      x += control & 0x7F;
      continue;
    }
    const int count = control & kLongestRun;
    x += count;
    if ((control & kLiteralFlag) != 0) {
      m_pendingLiterals.insert(m_pendingLiterals.end(), row, row + kPixelBytes * count);
      row += kPixelBytes * count;
      continue;
    }
    if (count <= kLongestInlinedRepeat) {
      for (int i = 0; i < count; ++i) {
        m_pendingLiterals.insert(m_pendingLiterals.end(), row, row + kPixelBytes);
      }
      changed = true;
    } else {
      FlushLiterals();
      m_block.push_back(control);
      m_block.insert(m_block.end(), row, row + kPixelBytes);
    }
    row += kPixelBytes;
  }
  // Literals must not carry over, since each row is decoded from its own offset.
  FlushLiterals();
  return changed;
}

void CDrawingRuns::FlushLiterals()
{
  const std::size_t pixels = m_pendingLiterals.size() / kPixelBytes;
  // The count has six bits, so 150 pixels become runs of 63, 63 and 24; with none pending nothing
  // is written.
  for (std::size_t first = 0; first < pixels; first += kLongestRun) {
    const std::size_t count = std::min<std::size_t>(kLongestRun, pixels - first);
    m_block.push_back(static_cast<std::uint8_t>(kLiteralFlag | count));
    const auto* begin = m_pendingLiterals.data() + first * kPixelBytes;
    m_block.insert(m_block.end(), begin, begin + count * kPixelBytes);
  }
  m_pendingLiterals.clear();
}
