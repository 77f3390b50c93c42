#pragma once
// What replaying one unchanged recording does to each pixel of an area of a
// 16-bit (RGB565) frame, learnt once so that the pixels can be brought back
// without drawing again. Every drawing rule of the toolkit's blitters and
// proxies turns a destination pixel into a result channel by channel, and
// each channel depends on that channel of the destination alone; so a pixel's
// result is known for every destination once the recording has been replayed
// over destinations of every channel value: 64 uniform levels (red and blue
// take every value twice, green once). A pixel then keeps one of three
// answers: its own fixed colour (drawn over by something opaque), the
// destination left as it is (nothing drawn there), or a table per channel.
// Two replays over other destinations check what was learnt; a drawing that
// mixes channels fails them and is not cached.

#include "graphics/Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CFrame;

class CReplayPixelCache
{
public:
  // Forgets what was learnt.
  void Clear();
  bool IsReady() const { return m_ready; }
  const CRect& GetArea() const { return m_area; }

  // Learns the effect of replay (which draws the recording into scratch)
  // inside area, replaying it 66 times over scratch, whose pixels are
  // overwritten there. False, and nothing kept, when scratch is not a plain
  // 16-bit frame holding the area or the check replay disagrees.
  bool Learn(CFrame& scratch, const CRect& area, const std::function<void()>& replay);

  // Gives the pixels of frame inside rect (clipped to the learnt area) what
  // a replay over them would have made of them. frame: a plain 16-bit frame.
  void Apply(CFrame& frame, const CRect& rect) const;

private:
  // Red's 32 entries, green's 64, blue's 32, each the channel's result.
  static constexpr int kTableSize = 128;
  static constexpr int kGreenTable = 32;
  static constexpr int kBlueTable = 96;

  static std::uint16_t Level(int level);
  // tables: the area's pixels' channel tables, kTableSize bytes a pixel.
  bool LearnLevels(CFrame& scratch, const std::function<void()>& replay, std::uint8_t* tables);
  void Compact(const std::uint8_t* tables);
  bool Check(CFrame& scratch, const std::function<void()>& replay) const;
  bool CheckOver(CFrame& scratch, const std::function<void()>& replay,
                 const std::function<std::uint16_t(std::uint32_t)>& destination) const;
  // Gives the pixels first..last (columns inside the area) of the area's row
  // areaRow, row pointing at the area's left edge, their replay's result.
  void ApplyRow(std::uint16_t* row, std::size_t areaRow, int first, int last) const;

  CRect m_area;
  bool m_ready = false;
  // Per pixel of the area, row by row: the bits of the destination that
  // stay (all for a pixel left as it is or given by its tables, none for a
  // fixed one) and the bits put in (the fixed colour, else none).
  std::vector<std::uint16_t> m_keep;
  std::vector<std::uint16_t> m_put;
  // The pixels given by their tables, row by row, by column inside the
  // area; row y's are those from m_rowTables[y] up to m_rowTables[y + 1].
  // The n-th such pixel's tables are the n-th in m_tables.
  std::vector<std::uint32_t> m_rowTables;
  std::vector<std::uint16_t> m_tableColumns;
  std::vector<std::uint8_t> m_tables;
};
