#include "platform/SdlDisplay.h"

#include "platform/NullDisplay.h"
#include "platform/PixelExpansion.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>

namespace
{

// The frame is scaled to the screen by the renderer, so the game may use any
// of the classic sizes that fit on the desktop, at any depth.
constexpr std::pair<int, int> kClassicSizes[] = {
    {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200},
};

Uint32 TextureFormatFor(const SDisplayMode& mode)
{
  switch (mode.bitsPerPixel) {
  case 15:
    return SDL_PIXELFORMAT_RGB555;
  case 16:
    return mode.greenMask == 0x3E0 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  case 24:
    return SDL_PIXELFORMAT_BGR24; // bytes blue, green, red
  case 32:
    return SDL_PIXELFORMAT_ARGB8888; // bytes blue, green, red, alpha
  default:
    return SDL_PIXELFORMAT_UNKNOWN;
  }
}

bool IsXrgb8888(Uint32 format)
{
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

CSdlDisplay::CSdlDisplay(CPlatformWindow* window)
    : m_window(window != nullptr ? static_cast<SDL_Window*>(window->GetNativeHandle()) : nullptr)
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
  if (m_window == nullptr || format == SDL_PIXELFORMAT_UNKNOWN || mode.width <= 0 || mode.height <= 0) {
    return false;
  }
  SDL_SetWindowFullscreen(m_window, 0);
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (m_renderer == nullptr) {
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (m_renderer == nullptr) {
    return false;
  }
  // Placed after the renderer is made: making it may make the window anew
  // where SDL last saw it, undoing a move it has not yet heard of.
  if (fullScreen) {
    CoverDesktop();
  } else {
    SDL_SetWindowSize(m_window, mode.width, mode.height);
  }
  // Full screen or in a window of any size, the whole picture is shown, as
  // large as fits with its aspect kept and centred; mouse positions are
  // given back in the picture's pixels.
  SDL_RenderSetLogicalSize(m_renderer, mode.width, mode.height);
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(m_window);
  m_widensToWindowFormat = format == SDL_PIXELFORMAT_RGB565 && IsXrgb8888(windowFormat);
  const Uint32 textureFormat = m_widensToWindowFormat ? windowFormat : format;
  m_texture = SDL_CreateTexture(m_renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, mode.width, mode.height);
  if (m_texture == nullptr) {
    Close();
    return false;
  }
  m_mode = mode;
  m_fullScreen = fullScreen;
  m_buffer.Allocate(mode.width, mode.height, SDL_BYTESPERPIXEL(format));
  return true;
}

void CSdlDisplay::CoverDesktop()
{
  // The borderless window is made the size of its screen rather than asking
  // the window manager for its full-screen state: without a window manager
  // (a bare X server) nobody grants that request, yet SDL then takes the
  // desktop's size for the window's and draws a scaled-up corner of the
  // picture into the window as it is.
  SDL_Rect bounds{};
  int screen = SDL_GetWindowDisplayIndex(m_window);
  if (screen < 0 || SDL_GetDisplayBounds(screen, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    return;
  }
  SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
  SDL_SetWindowSize(m_window, bounds.w, bounds.h);
  SDL_RaiseWindow(m_window);
}

void CSdlDisplay::Close()
{
  if (m_texture != nullptr) {
    SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
  }
  if (m_renderer != nullptr) {
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
  }
  m_buffer.Free();
}

std::uint8_t* CSdlDisplay::Lock(int& pitch)
{
  if (!IsOpen()) {
    return nullptr;
  }
  pitch = m_buffer.GetPitch();
  return m_buffer.GetPixels();
}

bool CSdlDisplay::FillRect(int left, int top, int right, int bottom, std::uint32_t value)
{
  if (!IsOpen()) {
    return false;
  }
  m_buffer.FillRect(left, top, right, bottom, value);
  return true;
}

int CSdlDisplay::GetRefreshRate() const
{
  if (m_window == nullptr) {
    return 0;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(m_window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
    return 0;
  }
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool CSdlDisplay::Present(int /*windowWidth*/, int /*windowHeight*/)
{
  if (!IsOpen()) {
    return false;
  }
  if (m_widensToWindowFormat) {
    UploadWidened();
  } else {
    SDL_UpdateTexture(m_texture, nullptr, m_buffer.GetPixels(), m_buffer.GetPitch());
  }
  if (!CopyCoversOutput()) {
    SDL_RenderClear(m_renderer); // the bars
  }
  SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
  return true;
}

bool CSdlDisplay::CopyCoversOutput() const
{
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
    return false;
  }
  // Bars are left only when the aspects differ.
  return static_cast<long long>(width) * m_mode.height == static_cast<long long>(height) * m_mode.width;
}

void CSdlDisplay::UploadWidened()
{
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) {
    return;
  }
  for (int y = 0; y < m_mode.height; ++y) {
    const auto* source = reinterpret_cast<const std::uint16_t*>(m_buffer.GetPixels() + y * m_buffer.GetPitch());
    auto* destination = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    ExpandRgb565ToXrgb8888(source, destination, m_mode.width);
  }
  SDL_UnlockTexture(m_texture);
}

void CSdlDisplay::GetClientSize(int& width, int& height) const
{
  width = 0;
  height = 0;
  if (m_window != nullptr) {
    SDL_GetWindowSize(m_window, &width, &height);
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
