#pragma once
// The main stream of a 16-bit packed-run frame spelled out for drawing below
// full alpha. There the "MMX" routines blend each run in groups of four from
// its first pixel and the pixels after its last whole group by the plain
// rule, so the stored runs are drawn one call per run, which for the 2-4
// pixel repeat runs of flat art costs far more than the pixels. Spelled out,
// each row is segments of adjacent drawn pixels holding their colours and a
// bit per pixel for its rule, blended eight at a time with the same result.
// A run cut by a clip edge regroups from its first visible pixel, so the
// form also marks where each run starts: a row cut by the clip takes the
// rules of its whole runs from here and regroups only the runs across an
// edge.

#include <cstdint>
#include <vector>

struct SRunStream;

class CLevelRuns
{
public:
  struct SSegment {
    std::uint32_t x;     // first column
    std::uint32_t count; // pixels
    std::uint32_t first; // index of its first pixel in Pixels(), a multiple of 8
  };

  // Spells out a validated 16-bit packed-run main stream of width x height.
  void Derive(const SRunStream& stored, int width, int height);
  const SSegment* RowBegin(int y) const { return m_segments.data() + m_rowSegments[static_cast<std::size_t>(y)]; }
  const SSegment* RowEnd(int y) const { return m_segments.data() + m_rowSegments[static_cast<std::size_t>(y) + 1]; }
  // The colours; eight may be read from any segment pixel on.
  const std::uint16_t* Pixels() const { return m_pixels.data(); }
  // Bit i mod 8 of byte i / 8: pixel i takes the "MMX" rule, else the plain one.
  const std::uint8_t* Rules() const { return m_rules.data(); }
  // Whether pixel i is the first of its stored run (a segment's first pixel
  // always is).
  bool IsRunStart(std::uint32_t i) const { return ((m_runStarts[i / 8] >> (i % 8)) & 1) != 0; }
  // The first run start in [i, end), else end.
  std::uint32_t NextRunStart(std::uint32_t i, std::uint32_t end) const;
  // The last run start at or before i, which lies in i's segment.
  std::uint32_t LastRunStart(std::uint32_t i) const;
  std::size_t GetMemoryUsage() const;

private:
  void AddRun(int count, const std::uint8_t* pixels, bool literal);

  std::vector<SSegment> m_segments;
  std::vector<std::uint32_t> m_rowSegments;
  std::vector<std::uint16_t> m_pixels;
  std::vector<std::uint8_t> m_rules;
  std::vector<std::uint8_t> m_runStarts;
};
