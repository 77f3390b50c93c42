/*
 * Acts as a display wholly in memory. Open sizes the buffer, Lock and FillRect give access to it,
 * and Present records its bytes with the window size and counts the call. These three refuse until
 * Open has succeeded. Close frees the buffer but leaves the record of the last present alone.
 */
#include "platform/NullDisplay.h"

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
  // Closing comes before the checks, so a refused open also leaves the display closed and the
  // earlier buffer freed.
  Close();
  if (m_openFails || (fullScreen && m_fullScreenFails) || mode.width <= 0 || mode.height <= 0 ||
      mode.bitsPerPixel <= 0) {
    return false;
  }
  m_mode = mode;
  m_fullScreen = fullScreen;
  m_backBuffers = fullScreen ? backBuffers : 0;
  // Rounds the depth up to whole bytes: 15 bits give 22 / 8 = 2.
  m_buffer.Allocate(mode.width, mode.height, (mode.bitsPerPixel + 7) / 8);
  m_open = true;
  return true;
}

void CNullDisplay::Close()
{
  m_open = false;
  m_locked = false;
  m_buffer.Free();
}

std::uint8_t* CNullDisplay::Lock(int& pitch)
{
  if (!m_open) {
    return nullptr;
  }
  m_locked = true;
  pitch = m_buffer.GetPitch();
  return m_buffer.GetPixels();
}

bool CNullDisplay::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  if (!m_open) {
    return false;
  }
  m_buffer.FillRect(left, top, right, bottom, value);
  return true;
}

bool CNullDisplay::Present(int windowWidth, int windowHeight)
{
  if (!m_open) {
    return false;
  }
  m_presentedWidth = windowWidth;
  m_presentedHeight = windowHeight;
  m_presented = m_buffer.GetBytes();
  ++m_presents;
  return true;
}

void CNullDisplay::GetClientSize(int& width, int& height) const
{
  width = m_clientWidth;
  height = m_clientHeight;
}
