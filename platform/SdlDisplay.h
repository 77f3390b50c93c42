#pragma once
// The display over SDL: the back buffer lives in memory and is uploaded to a
// streaming texture at every present, scaled to the window or the desktop.
// A 16-bit back buffer on a 32-bit window is widened by our own code into a
// texture of the window's format: the renderer then only copies or stretches,
// instead of converting every pixel on its slow scaling path.

#include "platform/MemoryBackBuffer.h"
#include "platform/PlatformDisplay.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

class CSdlDisplay : public CPlatformDisplay
{
public:
  explicit CSdlDisplay(CPlatformWindow* window);
  ~CSdlDisplay() override;

  std::vector<SDisplayMode> EnumerateModes() override;
  bool Open(const SDisplayMode& mode, bool fullScreen, int backBuffers) override;
  void Close() override;
  bool IsOpen() const override { return m_texture != nullptr; }
  std::uint8_t* Lock(int& pitch) override;
  void Unlock() override {}
  bool FillRect(int left, int top, int right, int bottom, std::uint32_t value) override;
  bool Present(int windowWidth, int windowHeight) override;
  bool ShowDesktop() override { return true; }
  void GetClientSize(int& width, int& height) const override;
  int GetRefreshRate() const override;

private:
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  SDisplayMode m_mode;
  CMemoryBackBuffer m_buffer;
  bool m_fullScreen = false;
  bool m_widensToWindowFormat = false;

  void UploadWidened();
  // Full screen: the window covers its whole screen.
  void CoverDesktop();
  // Whether the frame's copy fills every pixel of the output, so that clearing
  // it first (a whole screen written for nothing) can be left out.
  bool CopyCoversOutput() const;
};
