#pragma once
// A display in memory: it keeps a mode list that tests choose, and counts
// what is presented.

#include "platform/MemoryBackBuffer.h"
#include "platform/PlatformDisplay.h"

class CNullDisplay : public CPlatformDisplay
{
public:
  CNullDisplay();

  std::vector<SDisplayMode> EnumerateModes() override { return m_modes; }
  bool Open(const SDisplayMode& mode, bool fullScreen, int backBuffers) override;
  void Close() override;
  bool IsOpen() const override { return m_open; }
  std::uint8_t* Lock(int& pitch) override;
  void Unlock() override { m_locked = false; }
  bool FillRect(int left, int top, int right, int bottom, std::uint32_t value) override;
  bool Present(int windowWidth, int windowHeight) override;
  bool ShowDesktop() override { return m_fullScreen ? m_desktopAllowed : true; }
  void GetClientSize(int& width, int& height) const override;
  int GetRefreshRate() const override { return m_refreshRate; }

  void SetModes(const std::vector<SDisplayMode>& modes) { m_modes = modes; }
  void SetClientSize(int width, int height)
  {
    m_clientWidth = width;
    m_clientHeight = height;
  }
  // Whether a full-screen display lets a system dialog show over it.
  void SetDesktopAllowed(bool allowed) { m_desktopAllowed = allowed; }
  void SetOpenFails(bool fails) { m_openFails = fails; }
  // 0 (the default) for a display whose rate is unknown.
  void SetRefreshRate(int rate) { m_refreshRate = rate; }
  // A display that offers no full screen, only the window.
  void SetFullScreenFails(bool fails) { m_fullScreenFails = fails; }
  int GetPresentCount() const { return m_presents; }
  bool IsFullScreen() const { return m_fullScreen; }
  bool IsLocked() const { return m_locked; }
  const SDisplayMode& GetMode() const { return m_mode; }
  int GetBackBuffers() const { return m_backBuffers; }
  // The back buffer as it was at the last present.
  const std::vector<std::uint8_t>& GetPresentedPixels() const { return m_presented; }
  int GetPitch() const { return m_buffer.GetPitch(); }
  // The window rectangle the last present stretched into.
  int GetPresentedWidth() const { return m_presentedWidth; }
  int GetPresentedHeight() const { return m_presentedHeight; }

private:
  std::vector<SDisplayMode> m_modes;
  SDisplayMode m_mode;
  CMemoryBackBuffer m_buffer;
  std::vector<std::uint8_t> m_presented;
  int m_backBuffers = 0;
  int m_presents = 0;
  int m_presentedWidth = 0;
  int m_presentedHeight = 0;
  int m_clientWidth = 640;
  int m_clientHeight = 480;
  int m_refreshRate = 0;
  bool m_open = false;
  bool m_fullScreen = false;
  bool m_locked = false;
  bool m_desktopAllowed = true;
  bool m_openFails = false;
  bool m_fullScreenFails = false;
};
