#include "platform/NullDisplay.h"

#include <algorithm>
#include <cstring>

CNullDisplay::CNullDisplay()
{
  for (const auto& size : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
    for (int bits : {16, 24, 32}) {
      modes_.push_back(SDisplayMode{size.first, size.second, bits, bits == 16 ? 0x7E0u : 0u});
    }
  }
}

bool CNullDisplay::Open(const SDisplayMode& mode, bool fullScreen, int backBuffers)
{
  Close();
  if (openFails_ || mode.width <= 0 || mode.height <= 0 || mode.bitsPerPixel <= 0) {
    return false;
  }
  mode_ = mode;
  fullScreen_ = fullScreen;
  backBuffers_ = fullScreen ? backBuffers : 0;
  const int bytesPerPixel = (mode.bitsPerPixel + 7) / 8;
  pitch_ = (mode.width * bytesPerPixel + 3) & ~3;
  pixels_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(mode.height), 0);
  open_ = true;
  return true;
}

void CNullDisplay::Close()
{
  open_ = false;
  locked_ = false;
  pixels_.clear();
}

std::uint8_t* CNullDisplay::Lock(int& pitch)
{
  if (!open_) {
    return nullptr;
  }
  locked_ = true;
  pitch = pitch_;
  return pixels_.data();
}

bool CNullDisplay::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  if (!open_) {
    return false;
  }
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, mode_.width);
  bottom = std::min(bottom, mode_.height);
  const int bytesPerPixel = (mode_.bitsPerPixel + 7) / 8;
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* pixel = pixels_.data() + static_cast<std::size_t>(y) * pitch_ + left * bytesPerPixel;
    for (int x = left; x < right; ++x, pixel += bytesPerPixel) {
      std::memcpy(pixel, &value, static_cast<std::size_t>(bytesPerPixel));
    }
  }
  return true;
}

bool CNullDisplay::Present(int windowWidth, int windowHeight)
{
  if (!open_) {
    return false;
  }
  presentedWidth_ = windowWidth;
  presentedHeight_ = windowHeight;
  presented_ = pixels_;
  ++presents_;
  return true;
}

void CNullDisplay::GetClientSize(int& width, int& height) const
{
  width = clientWidth_;
  height = clientHeight_;
}
