#pragma once
// The form of a 16-bit packed-run main stream that the blit routines walk.
// Flat art stores many repeat runs of 2-4 pixels, and each run costs the row
// loop a control byte and a branch for very few pixels; drawn as literal
// runs merged with their neighbours, the same pixels take far fewer runs.
// The stored stream keeps the encoder's runs (frame files are written from
// it); this copy is derived from it once, after a frame is loaded, and draws
// every pixel the same. Below full alpha the same frames are drawn from the
// level form (LevelRuns.h) derived with it.

#include "graphics/LevelRuns.h"

#include <cstdint>
#include <vector>

struct SRunStream;

class CDrawingRuns
{
public:
  // Repeat runs of at most this many pixels become literal pixels.
  static constexpr int kLongestInlinedRepeat = 4;

  // Derives the form of a validated 16-bit packed-run main stream of width x
  // height pixels; false (nothing kept) when no run would change.
  bool Derive(const SRunStream& stored, int width, int height);
  // The stored block the form was derived from (it is valid only as long as
  // that block is the frame's main stream).
  const std::uint8_t* GetStoredBlock() const { return m_storedBlock; }
  // A block in the stream layout (its u32 size first) and its row table.
  const std::uint8_t* GetBlock() const { return m_block.data(); }
  const std::uint32_t* GetRowOffsets() const { return m_rowOffsets.data(); }
  std::uint32_t GetBlockSize() const { return static_cast<std::uint32_t>(m_block.size()); }
  const CLevelRuns& GetLevelRuns() const { return m_levelRuns; }
  std::size_t GetMemoryUsage() const
  {
    return m_block.capacity() + 4 * m_rowOffsets.capacity() + m_levelRuns.GetMemoryUsage();
  }

private:
  // Appends one row; true when any repeat run was inlined.
  bool DeriveRow(const std::uint8_t* row, int width);
  void FlushLiterals();

  const std::uint8_t* m_storedBlock = nullptr;
  std::vector<std::uint8_t> m_block;
  std::vector<std::uint32_t> m_rowOffsets;
  CLevelRuns m_levelRuns;
  // Literal pixels (two bytes each) waiting to be written as runs of at most 63.
  std::vector<std::uint8_t> m_pendingLiterals;
};
