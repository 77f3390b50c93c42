/*
 * Decodes packed runs into flat colour, rule-bit and run-start arrays and answers where runs start
 * in them. Derive walks the rows, opens a segment at a row's first run or after a gap, and passes
 * the runs to AddRun, which appends to the last segment. The two search functions then read the
 * start bits, so Derive must have run before them.
 */
#include "graphics/LevelRuns.h"

#include "graphics/RunLengthRows.h"

#include <bit>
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
  // The leading 0 lets row y span entries y and y + 1, so height rows give height + 1 entries.
  m_rowSegments.assign(1, 0);
  m_pixels.clear();
  m_rules.clear();
  m_runStarts.clear();
  for (int y = 0; y < height; ++y) {
    // The stored stream was validated, so its runs cover exactly the width.
    const std::uint8_t* row = stored.block + stored.rowOffsets[y];
    bool adjacent = false;
    for (int x = 0; x < width;) {
      const std::uint8_t control = *row++;
      // Bit 7 marks a skip of the low 7 bits, bit 6 literal pixels, and the low 6 bits a pixel
      // count: 0x85 skips 5 columns, 0x43 is followed by three colours, 0x03 repeats one colour
      // three times.
      if ((control & 0x80) != 0) {
        x += control & 0x7F;
        adjacent = false;
        continue;
      }
      const int count = control & 0x3F;
      const bool literal = (control & 0x40) != 0;
      if (!adjacent) {
        // Rounds up to a whole group, 13 pixels to 16, so the segment's bits begin at bit 0 of a
        // byte.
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
  m_runStarts.resize(m_pixels.size() / kLanes + 1, 0);
  m_segments.shrink_to_fit();
  m_pixels.shrink_to_fit();
  m_rules.shrink_to_fit();
  m_runStarts.shrink_to_fit();
}

void CLevelRuns::AddRun(int count, const std::uint8_t* pixels, bool literal)
{
  // A run of 7 gets the grouped rule for pixels 0 to 3 and the plain one for 4 to 6.
  const int grouped = count & ~3;
  const std::size_t first = m_pixels.size();
  if (count > 0) {
    if (m_runStarts.size() <= first / kLanes) {
      m_runStarts.resize(first / kLanes + 1, 0);
    }
    m_runStarts[first / kLanes] = static_cast<std::uint8_t>(m_runStarts[first / kLanes] | (1u << (first % kLanes)));
  }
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

std::uint32_t CLevelRuns::NextRunStart(std::uint32_t i, std::uint32_t end) const
{
  while (i < end) {
    // The shift drops starts before i, so the number of trailing zeros is the distance from i to
    // the next start.
    const std::uint32_t bits = m_runStarts[i / kLanes] >> (i % kLanes);
    if (bits != 0) {
      const std::uint32_t next = i + static_cast<std::uint32_t>(std::countr_zero(bits));
      return next < end ? next : end;
    }
    i = (i / kLanes + 1) * kLanes;
  }
  return end;
}

std::uint32_t CLevelRuns::LastRunStart(std::uint32_t i) const
{
  // The mask keeps bits 0 to i mod 8: for i = 11 it is (2 << 3) - 1 = 15, and start bits 0101 then
  // give 8 + 2 = 10.
  std::uint32_t bits = m_runStarts[i / kLanes] & ((2u << (i % kLanes)) - 1);
  std::uint32_t base = i / kLanes * kLanes;
  while (bits == 0 && base > 0) {
    base -= kLanes;
    bits = m_runStarts[base / kLanes];
  }
  return bits == 0 ? 0 : base + 31 - static_cast<std::uint32_t>(std::countl_zero(bits));
}

std::size_t CLevelRuns::GetMemoryUsage() const
{
  return m_segments.capacity() * sizeof(SSegment) + m_rowSegments.capacity() * 4 + m_pixels.capacity() * 2 +
         m_rules.capacity() + m_runStarts.capacity();
}
