/*
 * Checks and expands run-length rows with a single routine, Walk, which either only follows the
 * codes or also writes the pixels. Decode runs it twice, first through IsSound without output, so
 * the caller's rows are resized only for a stream known to be sound. The object only borrows the
 * stream, which must outlive it.
 */
#include "graphics/BmpRunLength.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfRow = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kDelta = 2;
} // namespace

CBmpRunLength::CBmpRunLength(const std::uint8_t* runs, std::size_t size, int width, int height)
    : m_runs(runs), m_size(size), m_width(width), m_height(height)
{
}

bool CBmpRunLength::IsSound() const
{
  if (m_runs == nullptr || m_width <= 0 || m_height <= 0) {
    return false;
  }
  const std::size_t pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
  // The cheap length test comes first: a 1000 x 1000 picture needs at least 7813 bytes. The
  // densest run gives 255 pixels for 2 bytes.
  return pixels <= kMostPixelsPerByte * m_size && Walk(nullptr, 0);
}

bool CBmpRunLength::Decode(std::vector<std::uint8_t>& rows, std::size_t rowSize) const
{
  if (rowSize < static_cast<std::size_t>(m_width) || !IsSound()) {
    return false;
  }
  rows.assign(rowSize * static_cast<std::size_t>(m_height), 0);
  return Walk(rows.data(), rowSize);
}

bool CBmpRunLength::Walk(std::uint8_t* out, std::size_t rowSize) const
{
  std::size_t at = 0;
  int x = 0;
  int y = 0;
  // Runs may reach into the row's padding, as writers that encode whole
  // padded rows do; what lies past the width is dropped.
  const int rowLimit = (m_width + 3) & ~3;
  // After the last row's end y equals the height, so further pixels are refused. x never passes
  // rowLimit, which keeps the subtraction from going negative.
  const auto fits = [&](std::size_t count) { return y < m_height && count <= static_cast<std::size_t>(rowLimit - x); };
  // With width 5 the limit is 8: a run of 5 at x = 3 fits, but only 2 pixels are written.
  const auto shown = [&](std::size_t count) { return x >= m_width ? 0 : std::min<std::size_t>(count, m_width - x); };
  while (at + 2 <= m_size) {
    const std::uint8_t count = m_runs[at];
    const std::uint8_t value = m_runs[at + 1];
    at += 2;
    if (count != kEscape) {
      if (!fits(count)) {
        return false;
      }
      if (out != nullptr) {
        std::memset(out + static_cast<std::size_t>(y) * rowSize + x, value, shown(count));
      }
      x += count;
    } else if (value == kEndOfRow) {
      if (y >= m_height) {
        return false;
      }
      x = 0;
      ++y;
    } else if (value == kEndOfPicture) {
      return true;
    } else if (value == kDelta) {
      if (at + 2 > m_size) {
        return false;
      }
      x += m_runs[at];
      y += m_runs[at + 1];
      at += 2;
      // The position may rest on the last row's end, never beyond it.
      if (x > rowLimit || y >= m_height) {
        return false;
      }
    } else {
      // Three literal indices occupy 4 bytes; skipping the filler byte keeps the next code
      // aligned.
      const std::size_t padded = (static_cast<std::size_t>(value) + 1) & ~static_cast<std::size_t>(1);
      if (!fits(value) || padded > m_size - at) {
        return false;
      }
      if (out != nullptr) {
        std::memcpy(out + static_cast<std::size_t>(y) * rowSize + x, m_runs + at, shown(value));
      }
      x += value;
      at += padded;
    }
  }
  // Without its end code the stream is sound only when it filled every row.
  return y >= m_height && x == 0 && at == m_size;
}
