#pragma once
// A display in memory: it keeps a mode list that tests choose, and counts
// what is presented.

#include "platform/PlatformDisplay.h"

class CNullDisplay : public CPlatformDisplay {
public:
  CNullDisplay();

  std::vector<SDisplayMode> EnumerateModes() override { return modes_; }
  bool Open(const SDisplayMode& mode, bool fullScreen, int backBuffers) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  std::uint8_t* Lock(int& pitch) override;
  void Unlock() override { locked_ = false; }
  bool FillRect(int left, int top, int right, int bottom, std::uint32_t value) override;
  bool Present(int windowWidth, int windowHeight) override;
  bool ShowDesktop() override { return fullScreen_ ? desktopAllowed_ : true; }
  void GetClientSize(int& width, int& height) const override;

  void SetModes(const std::vector<SDisplayMode>& modes) { modes_ = modes; }
  void SetClientSize(int width, int height) { clientWidth_ = width; clientHeight_ = height; }
  // Whether a full-screen display lets a system dialog show over it.
  void SetDesktopAllowed(bool allowed) { desktopAllowed_ = allowed; }
  void SetOpenFails(bool fails) { openFails_ = fails; }
  int GetPresentCount() const { return presents_; }
  bool IsFullScreen() const { return fullScreen_; }
  bool IsLocked() const { return locked_; }
  const SDisplayMode& GetMode() const { return mode_; }
  int GetBackBuffers() const { return backBuffers_; }
  // The back buffer as it was at the last present.
  const std::vector<std::uint8_t>& GetPresentedPixels() const { return presented_; }
  int GetPitch() const { return pitch_; }
  // The window rectangle the last present stretched into.
  int GetPresentedWidth() const { return presentedWidth_; }
  int GetPresentedHeight() const { return presentedHeight_; }

private:
  std::vector<SDisplayMode> modes_;
  SDisplayMode mode_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> presented_;
  int pitch_ = 0;
  int backBuffers_ = 0;
  int presents_ = 0;
  int presentedWidth_ = 0;
  int presentedHeight_ = 0;
  int clientWidth_ = 640;
  int clientHeight_ = 480;
  bool open_ = false;
  bool fullScreen_ = false;
  bool locked_ = false;
  bool desktopAllowed_ = true;
  bool openFails_ = false;
};
