#include "platform/NullDisplay.h"

#include <algorithm>
#include <cstring>

CNullDisplay::CNullDisplay()
{
  for (const auto& size : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
    for (int bits : {16, 24, 32}) {
      m_modes.push_back(SDisplayMode{size.first, size.second, bits, bits == 16 ? 0x7E0u : 0u});
    }
  }
}

bool CNullDisplay::Open(const SDisplayMode& mode, bool fullScreen, int backBuffers)
{
  Close();
  if (m_openFails || mode.width <= 0 || mode.height <= 0 || mode.bitsPerPixel <= 0) {
    return false;
  }
  m_mode = mode;
  m_fullScreen = fullScreen;
  m_backBuffers = fullScreen ? backBuffers : 0;
  const int bytesPerPixel = (mode.bitsPerPixel + 7) / 8;
  m_pitch = (mode.width * bytesPerPixel + 3) & ~3;
  m_pixels.assign(static_cast<std::size_t>(m_pitch) * static_cast<std::size_t>(mode.height), 0);
  m_open = true;
  return true;
}

void CNullDisplay::Close()
{
  m_open = false;
  m_locked = false;
  m_pixels.clear();
}

std::uint8_t* CNullDisplay::Lock(int& pitch)
{
  if (!m_open) {
    return nullptr;
  }
  m_locked = true;
  pitch = m_pitch;
  return m_pixels.data();
}

bool CNullDisplay::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  if (!m_open) {
    return false;
  }
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_mode.width);
  bottom = std::min(bottom, m_mode.height);
  const int bytesPerPixel = (m_mode.bitsPerPixel + 7) / 8;
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* pixel = m_pixels.data() + static_cast<std::size_t>(y) * m_pitch + left * bytesPerPixel;
    for (int x = left; x < right; ++x, pixel += bytesPerPixel) {
      std::memcpy(pixel, &value, static_cast<std::size_t>(bytesPerPixel));
    }
  }
  return true;
}

bool CNullDisplay::Present(int windowWidth, int windowHeight)
{
  if (!m_open) {
    return false;
  }
  m_presentedWidth = windowWidth;
  m_presentedHeight = windowHeight;
  m_presented = m_pixels;
  ++m_presents;
  return true;
}

void CNullDisplay::GetClientSize(int& width, int& height) const
{
  width = m_clientWidth;
  height = m_clientHeight;
}
