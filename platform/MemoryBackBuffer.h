#pragma once
// The pixels of a display's back buffer, kept in memory by every display back
// end: rows of a 4-byte-aligned pitch.

#include <cstdint>
#include <vector>

class CMemoryBackBuffer
{
public:
  void Allocate(int width, int height, int bytesPerPixel);
  void Free();

  std::uint8_t* GetPixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  const std::vector<std::uint8_t>& GetBytes() const { return m_pixels; }
  int GetPitch() const { return m_pitch; }
  // Fills a rectangle, clipped to the buffer, with the low bytes of value.
  void FillRect(int left, int top, int right, int bottom, std::uint32_t value);

private:
  std::vector<std::uint8_t> m_pixels;
  int m_width = 0;
  int m_height = 0;
  int m_bytesPerPixel = 0;
  int m_pitch = 0;
};
