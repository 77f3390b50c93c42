#pragma once
// A plain frame for the drawing fuzz tests whose pixels lie inside a larger
// block: a border of kGuard pixels on every side, and rows a pitch of
// width + 2 * kGuard pixels apart. The border holds random bytes that no
// drawing may change, so a write past the frame's pixels is seen even where
// the sanitizer cannot see it: when it stays inside the block, as a row's end
// running into the next row does in a frame of back-to-back rows.

#include "graphics/Frame.h"
#include "graphics/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace GraphicsTest
{

class CGuardedFrame
{
public:
  static constexpr int kGuard = 8;

  CGuardedFrame(int width, int height, int depth, std::uint32_t seed)
  {
    m_frame.Create(width, height, depth);
    m_bytes = m_frame.GetBytesPerPixel();
    m_pitch = width + 2 * kGuard;
    m_block.resize(static_cast<std::size_t>(height + 2 * kGuard) * m_pitch * m_bytes);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : m_block) {
      byte = static_cast<std::uint8_t>(random());
    }
    m_made = m_block;
    // The frame's rows become rows of the block: the frame frees its own
    // pixels and takes these and their row table (given back in the destructor).
    m_frame.SetStream(EFrameStream::Main, m_block.data() + ByteOf(kGuard, kGuard), 0,
                      BuildRowOffsetTable(static_cast<std::uint32_t>(m_pitch), static_cast<std::uint32_t>(height)));
  }
  ~CGuardedFrame()
  {
    // The pixels are the block's: the frame must not free them.
    delete[] m_frame.GetRowOffsets();
    m_frame.DetachPixels();
  }
  CGuardedFrame(const CGuardedFrame&) = delete;
  CGuardedFrame& operator=(const CGuardedFrame&) = delete;

  CFrame& Frame() { return m_frame; }

  // Every byte of the border is as it was made.
  testing::AssertionResult BorderIsIntact() const
  {
    const int width = m_frame.GetWidth();
    const int height = m_frame.GetHeight();
    for (int row = 0; row < height + 2 * kGuard; ++row) {
      for (int column = 0; column < m_pitch; ++column) {
        const bool inside = row >= kGuard && row < kGuard + height && column >= kGuard && column < kGuard + width;
        const std::size_t at = ByteOf(column, row);
        if (!inside && std::memcmp(&m_block[at], &m_made[at], static_cast<std::size_t>(m_bytes)) != 0) {
          return testing::AssertionFailure() << "the border pixel at (" << column - kGuard << ", " << row - kGuard
                                             << ") of a " << width << " x " << height << " frame changed";
        }
      }
    }
    return testing::AssertionSuccess();
  }

  // A copy of the frame's pixels, for SameOutside.
  std::vector<std::uint8_t> Pixels() const
  {
    std::vector<std::uint8_t> pixels;
    const std::size_t rowBytes = static_cast<std::size_t>(m_frame.GetWidth()) * m_bytes;
    for (int y = 0; y < m_frame.GetHeight(); ++y) {
      const std::uint8_t* row = m_frame.GetPixelAddress(0, y);
      pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
  }

  // The pixels outside keep (in the frame's coordinates, its offsets
  // included) equal the copy taken before.
  testing::AssertionResult SameOutside(const std::vector<std::uint8_t>& before, const CRect& keep) const
  {
    const int width = m_frame.GetWidth();
    for (int y = 0; y < m_frame.GetHeight(); ++y) {
      for (int x = 0; x < width; ++x) {
        const std::int64_t fx = std::int64_t{x} + m_frame.GetOffsetX();
        const std::int64_t fy = std::int64_t{y} + m_frame.GetOffsetY();
        if (fx >= keep.left && fx < keep.right && fy >= keep.top && fy < keep.bottom) {
          continue;
        }
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * m_bytes;
        if (std::memcmp(m_frame.GetPixelAddress(x, y), &before[at], static_cast<std::size_t>(m_bytes)) != 0) {
          return testing::AssertionFailure()
                 << "the pixel at (" << fx << ", " << fy << ") outside the clip (" << keep.left << ", " << keep.top
                 << ", " << keep.right << ", " << keep.bottom << ") changed";
        }
      }
    }
    return testing::AssertionSuccess();
  }

private:
  std::size_t ByteOf(int column, int row) const { return (static_cast<std::size_t>(row) * m_pitch + column) * m_bytes; }

  CFrame m_frame;
  int m_bytes = 0;
  int m_pitch = 0;
  std::vector<std::uint8_t> m_block;
  std::vector<std::uint8_t> m_made;
};

} // namespace GraphicsTest
