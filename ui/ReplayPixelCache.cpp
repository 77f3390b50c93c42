#include "ui/ReplayPixelCache.h"

#include "graphics/Frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr int kLevels = 64;

bool IsPlain16(const CFrame& frame)
{
  const std::uint32_t format = frame.GetFormat();
  return (format & FrameEncodingMask) == FrameEncodingPlain && (format & FrameDepthMask) == FrameDepth16;
}

bool Holds(const CFrame& frame, const CRect& area)
{
  return area.left >= 0 && area.top >= 0 && area.right <= frame.GetWidth() && area.bottom <= frame.GetHeight() &&
         area.left < area.right && area.top < area.bottom;
}

std::uint16_t* Row(const CFrame& frame, int x, int y)
{
  return reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(x, y));
}

// Whether the channel table gives every value the same answer, or every
// value itself.
bool IsConstant(const std::uint8_t* table, int size)
{
  return std::all_of(table, table + size, [table](std::uint8_t value) { return value == table[0]; });
}
bool IsIdentity(const std::uint8_t* table, int size)
{
  for (int value = 0; value < size; ++value) {
    if (table[value] != value) {
      return false;
    }
  }
  return true;
}

// What a learn works in, kept between learns and shared by every cache (the
// windows are drawn, and learnt, one at a time): a window learnt again, as
// one showing a running clock is every second, then neither clears nor maps
// new memory. Each learn writes every entry it reads.
struct SLearningScratch {
  std::vector<std::uint8_t> tables;
  std::vector<std::uint16_t> predicted;
};

SLearningScratch& LearningScratch()
{
  static SLearningScratch scratch;
  return scratch;
}

// At least count elements, growing only: the entries are overwritten before
// they are read, so the ones already there need no clearing.
template <typename T> T* AtLeast(std::vector<T>& buffer, std::size_t count)
{
  if (buffer.size() < count) {
    buffer.resize(count);
  }
  return buffer.data();
}
} // namespace

void CReplayPixelCache::Clear()
{
  m_ready = false;
  m_area = CRect();
  m_keep.clear();
  m_put.clear();
  m_rowTables.clear();
  m_tableColumns.clear();
  m_tables.clear();
}

std::uint16_t CReplayPixelCache::Level(int level)
{
  return static_cast<std::uint16_t>(((level >> 1) << 11) | (level << 5) | (level >> 1));
}

bool CReplayPixelCache::Learn(CFrame& scratch, const CRect& area, const std::function<void()>& replay)
{
  Clear();
  if (!IsPlain16(scratch) || !Holds(scratch, area)) {
    return false;
  }
  m_area = area;
  std::uint8_t* tables =
      AtLeast(LearningScratch().tables, static_cast<std::size_t>(area.Width()) * area.Height() * kTableSize);
  if (!LearnLevels(scratch, replay, tables)) {
    Clear();
    return false;
  }
  Compact(tables);
  m_ready = true;
  if (!Check(scratch, replay)) {
    Clear();
  }
  return m_ready;
}

bool CReplayPixelCache::LearnLevels(CFrame& scratch, const std::function<void()>& replay, std::uint8_t* tables)
{
  const int width = m_area.Width();
  for (int level = 0; level < kLevels; ++level) {
    const std::uint16_t destination = Level(level);
    for (int y = m_area.top; y < m_area.bottom; ++y) {
      std::fill_n(Row(scratch, m_area.left, y), width, destination);
    }
    replay();
    const int red = level >> 1;
    const bool second = (level & 1) != 0;
    std::uint8_t* table = tables;
    for (int y = m_area.top; y < m_area.bottom; ++y) {
      const std::uint16_t* row = Row(scratch, m_area.left, y);
      for (int x = 0; x < width; ++x, table += kTableSize) {
        const auto r = static_cast<std::uint8_t>(row[x] >> 11);
        const auto g = static_cast<std::uint8_t>((row[x] >> 5) & 63);
        const auto b = static_cast<std::uint8_t>(row[x] & 31);
        // Red and blue meet each value twice: a channel that answers the
        // same value differently depends on green.
        if (second && (table[red] != r || table[kBlueTable + red] != b)) {
          return false;
        }
        table[red] = r;
        table[kGreenTable + level] = g;
        table[kBlueTable + red] = b;
      }
    }
  }
  return true;
}

void CReplayPixelCache::Compact(const std::uint8_t* tables)
{
  const int width = m_area.Width();
  const std::size_t count = static_cast<std::size_t>(width) * m_area.Height();
  m_keep.assign(count, 0xFFFF);
  m_put.assign(count, 0);
  m_rowTables.push_back(0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* table = tables + i * kTableSize;
    const std::uint8_t* green = table + kGreenTable;
    const std::uint8_t* blue = table + kBlueTable;
    if (IsConstant(table, 32) && IsConstant(green, 64) && IsConstant(blue, 32)) {
      m_keep[i] = 0;
      m_put[i] = static_cast<std::uint16_t>((table[0] << 11) | (green[0] << 5) | blue[0]);
    } else if (!IsIdentity(table, 32) || !IsIdentity(green, 64) || !IsIdentity(blue, 32)) {
      m_tableColumns.push_back(static_cast<std::uint16_t>(i % static_cast<std::size_t>(width)));
      m_tables.insert(m_tables.end(), table, table + kTableSize);
    }
    if ((i + 1) % static_cast<std::size_t>(width) == 0) {
      m_rowTables.push_back(static_cast<std::uint32_t>(m_tableColumns.size()));
    }
  }
}

bool CReplayPixelCache::Check(CFrame& scratch, const std::function<void()>& replay) const
{
  // Once over scrambled pixels, once with red and blue running against
  // green: a channel that reads another is found by one or the other.
  const std::function<std::uint16_t(std::uint32_t)> destinations[] = {
      [](std::uint32_t i) {
        std::uint32_t state = i * 0x9E3779B9u + 0x7F4A7C15u;
        state ^= state >> 15;
        state *= 0x2C1B3C6Du;
        return static_cast<std::uint16_t>(state ^ (state >> 16));
      },
      [](std::uint32_t i) {
        const std::uint32_t green = (i * 7) & 63;
        return static_cast<std::uint16_t>(((31 - (green >> 1)) << 11) | (green << 5) | ((i * 3) & 31));
      }};
  for (const auto& destination : destinations) {
    if (!CheckOver(scratch, replay, destination)) {
      return false;
    }
  }
  return true;
}

bool CReplayPixelCache::CheckOver(CFrame& scratch, const std::function<void()>& replay,
                                  const std::function<std::uint16_t(std::uint32_t)>& destination) const
{
  const int width = m_area.Width();
  const auto rowSize = static_cast<std::size_t>(width);
  // The area's pixels as the cache predicts them, row by row.
  std::uint16_t* predicted = AtLeast(LearningScratch().predicted, rowSize * m_area.Height());
  std::uint32_t i = 0;
  for (int y = m_area.top; y < m_area.bottom; ++y) {
    std::uint16_t* row = Row(scratch, m_area.left, y);
    for (int x = 0; x < width; ++x) {
      row[x] = destination(i++);
    }
    const auto areaRow = static_cast<std::size_t>(y - m_area.top);
    std::uint16_t* prediction = predicted + areaRow * rowSize;
    std::memcpy(prediction, row, rowSize * 2);
    ApplyRow(prediction, areaRow, 0, width);
  }
  replay();
  for (int y = m_area.top; y < m_area.bottom; ++y) {
    const std::uint16_t* prediction = predicted + static_cast<std::size_t>(y - m_area.top) * rowSize;
    if (std::memcmp(prediction, Row(scratch, m_area.left, y), rowSize * 2) != 0) {
      return false;
    }
  }
  return true;
}

void CReplayPixelCache::Apply(CFrame& frame, const CRect& rect) const
{
  CRect part = rect;
  if (!m_ready || !IsPlain16(frame) || !CFrameInterface::IntersectRect(m_area, part) || !Holds(frame, part)) {
    return;
  }
  for (int y = part.top; y < part.bottom; ++y) {
    ApplyRow(Row(frame, m_area.left, y), static_cast<std::size_t>(y - m_area.top), part.left - m_area.left,
             part.right - m_area.left);
  }
}

void CReplayPixelCache::ApplyRow(std::uint16_t* row, std::size_t areaRow, int first, int last) const
{
  const auto width = static_cast<std::size_t>(m_area.Width());
  // Fixed pixels take their colour; the others keep the destination,
  // which their tables then read.
  const std::uint16_t* keep = m_keep.data() + areaRow * width;
  const std::uint16_t* put = m_put.data() + areaRow * width;
  for (int x = first; x < last; ++x) {
    row[x] = static_cast<std::uint16_t>((row[x] & keep[x]) | put[x]);
  }
  for (std::uint32_t n = m_rowTables[areaRow]; n < m_rowTables[areaRow + 1]; ++n) {
    const int x = m_tableColumns[n];
    if (x < first || x >= last) {
      continue;
    }
    const std::uint8_t* table = m_tables.data() + static_cast<std::size_t>(n) * kTableSize;
    const std::uint16_t destination = row[x];
    row[x] = static_cast<std::uint16_t>((table[destination >> 11] << 11) |
                                        (table[kGreenTable + ((destination >> 5) & 63)] << 5) |
                                        table[kBlueTable + (destination & 31)]);
  }
}
