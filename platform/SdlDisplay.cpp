#include "platform/SdlDisplay.h"

#include "platform/NullDisplay.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// The frame is scaled to the screen by the renderer, so the game may use any
// of the classic sizes that fit on the desktop, at any depth.
constexpr std::pair<int, int> kClassicSizes[] = {
    {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200},
};

Uint32 TextureFormatFor(const SDisplayMode& mode)
{
  switch (mode.bitsPerPixel) {
  case 15: return SDL_PIXELFORMAT_RGB555;
  case 16: return mode.greenMask == 0x3E0 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  case 24: return SDL_PIXELFORMAT_BGR24;   // bytes blue, green, red
  case 32: return SDL_PIXELFORMAT_ARGB8888; // bytes blue, green, red, alpha
  default: return SDL_PIXELFORMAT_UNKNOWN;
  }
}

}

CSdlDisplay::CSdlDisplay(CPlatformWindow* window)
    : window_(window != nullptr ? static_cast<SDL_Window*>(window->GetNativeHandle()) : nullptr)
{
}

CSdlDisplay::~CSdlDisplay()
{
  Close();
}

std::vector<SDisplayMode> CSdlDisplay::EnumerateModes()
{
  SDL_DisplayMode desktop{};
  const bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
  std::vector<SDisplayMode> modes;
  for (const auto& [width, height] : kClassicSizes) {
    if (known && width > 640 && (width > desktop.w || height > desktop.h)) {
      continue;
    }
    for (int bits : {16, 24, 32}) {
      modes.push_back(SDisplayMode{width, height, bits, bits == 16 ? 0x7E0u : 0u});
    }
  }
  return modes;
}

bool CSdlDisplay::Open(const SDisplayMode& mode, bool fullScreen, int /*backBuffers*/)
{
  Close();
  const Uint32 format = TextureFormatFor(mode);
  if (window_ == nullptr || format == SDL_PIXELFORMAT_UNKNOWN || mode.width <= 0 || mode.height <= 0) {
    return false;
  }
  if (fullScreen) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, mode.width, mode.height);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    return false;
  }
  if (fullScreen) {
    SDL_RenderSetLogicalSize(renderer_, mode.width, mode.height); // letterboxed, aspect kept
  }
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, mode.width, mode.height);
  if (texture_ == nullptr) {
    Close();
    return false;
  }
  mode_ = mode;
  fullScreen_ = fullScreen;
  const int bytesPerPixel = SDL_BYTESPERPIXEL(format);
  pitch_ = (mode.width * bytesPerPixel + 3) & ~3;
  pixels_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(mode.height), 0);
  return true;
}

void CSdlDisplay::Close()
{
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  pixels_.clear();
}

std::uint8_t* CSdlDisplay::Lock(int& pitch)
{
  if (!IsOpen()) {
    return nullptr;
  }
  pitch = pitch_;
  return pixels_.data();
}

bool CSdlDisplay::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  if (!IsOpen()) {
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

bool CSdlDisplay::Present(int windowWidth, int windowHeight)
{
  if (!IsOpen()) {
    return false;
  }
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), pitch_);
  SDL_RenderClear(renderer_);
  if (fullScreen_) {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  } else {
    const SDL_Rect destination{0, 0, windowWidth, windowHeight};
    SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  }
  SDL_RenderPresent(renderer_);
  return true;
}

void CSdlDisplay::GetClientSize(int& width, int& height) const
{
  width = 0;
  height = 0;
  if (window_ != nullptr) {
    SDL_GetWindowSize(window_, &width, &height);
  }
}

std::unique_ptr<CPlatformDisplay> CreatePlatformDisplay(const std::string& backEnd, CPlatformWindow* window)
{
  if (backEnd == "sdl") {
    return std::make_unique<CSdlDisplay>(window);
  }
  if (backEnd == "null") {
    return std::make_unique<CNullDisplay>();
  }
  return nullptr;
}
