#include "graphics/LevelRuns.h"

#include "graphics/RunLengthRows.h"

#include <cstring>

namespace
{

constexpr int kLanes = 8;

std::uint16_t ReadPixel(const std::uint8_t* at)
{
  std::uint16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

} // namespace

void CLevelRuns::Derive(const SRunStream& stored, int width, int height)
{
  m_segments.clear();
  m_rowSegments.assign(1, 0);
  m_pixels.clear();
  m_rules.clear();
  for (int y = 0; y < height; ++y) {
    // The stored stream was validated, so its runs cover exactly the width.
    const std::uint8_t* row = stored.block + stored.rowOffsets[y];
    bool adjacent = false;
    for (int x = 0; x < width;) {
      const std::uint8_t control = *row++;
      if ((control & 0x80) != 0) {
        x += control & 0x7F;
        adjacent = false;
        continue;
      }
      const int count = control & 0x3F;
      const bool literal = (control & 0x40) != 0;
      if (!adjacent) {
        m_pixels.resize((m_pixels.size() + kLanes - 1) / kLanes * kLanes);
        m_segments.push_back(SSegment{static_cast<std::uint32_t>(x), 0, static_cast<std::uint32_t>(m_pixels.size())});
      }
      AddRun(count, row, literal);
      row += literal ? 2 * count : 2;
      x += count;
      adjacent = true;
    }
    m_rowSegments.push_back(static_cast<std::uint32_t>(m_segments.size()));
  }
  // Eight colours can be read from the last pixel on.
  m_pixels.resize(m_pixels.size() + kLanes);
  m_rules.resize(m_pixels.size() / kLanes + 1, 0);
  m_segments.shrink_to_fit();
  m_pixels.shrink_to_fit();
  m_rules.shrink_to_fit();
}

void CLevelRuns::AddRun(int count, const std::uint8_t* pixels, bool literal)
{
  const int grouped = count & ~3;
  for (int i = 0; i < count; ++i) {
    const std::size_t index = m_pixels.size();
    m_pixels.push_back(ReadPixel(literal ? pixels + 2 * i : pixels));
    if (m_rules.size() <= index / kLanes) {
      m_rules.resize(index / kLanes + 1, 0);
    }
    if (i < grouped) {
      m_rules[index / kLanes] = static_cast<std::uint8_t>(m_rules[index / kLanes] | (1u << (index % kLanes)));
    }
  }
  m_segments.back().count += static_cast<std::uint32_t>(count);
}

std::size_t CLevelRuns::GetMemoryUsage() const
{
  return m_segments.capacity() * sizeof(SSegment) + m_rowSegments.capacity() * 4 + m_pixels.capacity() * 2 +
         m_rules.capacity();
}
