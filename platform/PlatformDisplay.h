#pragma once
// The display the game presents its frames on: a back buffer in memory that
// the engine draws into, shown full screen or in the game window. Behind an
// interface, so that the SDL display and a null display (tests) are
// interchangeable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPlatformWindow;

struct SDisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::uint32_t greenMask = 0; // 0x7E0 for RGB 565, 0x3E0 for RGB 555 (16-bit modes)
};

class CPlatformDisplay
{
public:
  virtual ~CPlatformDisplay() = default;

  // The modes the display offers, in its own order.
  virtual std::vector<SDisplayMode> EnumerateModes() = 0;
  // Makes a back buffer of the mode and shows it full screen or in the
  // window; backBuffers (1 or 2) is how many buffers a flip chain would hold.
  // False when the mode cannot be set.
  virtual bool Open(const SDisplayMode& mode, bool fullScreen, int backBuffers) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The back buffer's pixels and its pitch in bytes; null when not open.
  virtual std::uint8_t* Lock(int& pitch) = 0;
  virtual void Unlock() = 0;
  // Fills a rectangle of the back buffer with a pixel value of its depth.
  virtual bool FillRect(int left, int top, int right, int bottom, std::uint32_t value) = 0;
  // Shows the back buffer: full screen scaled to the screen, in a window into
  // a rectangle of the given size at the client area's origin (the SDL display
  // fits the whole window, its aspect kept).
  virtual bool Present(int windowWidth, int windowHeight) = 0;
  // Makes the desktop visible for a system dialog; false when the full-screen
  // display cannot give way (the caller then falls back to a window).
  virtual bool ShowDesktop() = 0;
  // The size of the window's client area.
  virtual void GetClientSize(int& width, int& height) const = 0;
  // How many times a second the display shows a new picture; 0 when unknown.
  virtual int GetRefreshRate() const = 0;
};

// "sdl" or "null"; null when the name is unknown. The SDL display draws into
// the window's native handle.
std::unique_ptr<CPlatformDisplay> CreatePlatformDisplay(const std::string& backEnd, CPlatformWindow* window);
