/*
 * Holds a pixel buffer whose rows are padded to the pitch that Allocate works out and FillRect
 * steps by. After Free the size is zero, so a fill touches nothing.
 */
#include "platform/MemoryBackBuffer.h"

#include <algorithm>
#include <cstring>

void CMemoryBackBuffer::Allocate(int width, int height, int bytesPerPixel)
{
  m_width = width;
  m_height = height;
  m_bytesPerPixel = bytesPerPixel;
  // Rounds the row up to a multiple of 4: 5 pixels of 3 bytes take 15, and 18 & ~3 gives 16.
  m_pitch = (width * bytesPerPixel + 3) & ~3;
  m_pixels.assign(static_cast<std::size_t>(m_pitch) * static_cast<std::size_t>(height), 0);
}

void CMemoryBackBuffer::Free()
{
  m_pixels.clear();
  m_width = m_height = m_pitch = 0;
}

void CMemoryBackBuffer::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  // A rectangle wholly outside ends up with an empty range and writes nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_width);
  bottom = std::min(bottom, m_height);
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* pixel = m_pixels.data() + static_cast<std::size_t>(y) * m_pitch + left * m_bytesPerPixel;
    for (int x = left; x < right; ++x, pixel += m_bytesPerPixel) {
      // Copies from value's own 4 bytes, so a pixel may not be larger than that.
      std::memcpy(pixel, &value, static_cast<std::size_t>(m_bytesPerPixel));
    }
  }
}
