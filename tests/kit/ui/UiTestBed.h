#pragma once
// The toolkit's headless bench: a null window whose messages the tests script
// and deliver through the real message pump, a tick clock the test sets, and
// a 640x480 RGB565 frame in memory to draw windows into.

#include "graphics/Frame.h"
#include "platform/WindowMessage.h"

#include <cstdint>

class CNullWindow;

class CUiTestBed
{
public:
  static constexpr int kFrameWidth = 640;
  static constexpr int kFrameHeight = 480;

  // Installs the null window as the game window, clears the keyboard and the
  // mouse and stops the tick clock at 0. The engine reset after every test
  // gives the real clock back.
  CUiTestBed();
  CUiTestBed(const CUiTestBed&) = delete;
  CUiTestBed& operator=(const CUiTestBed&) = delete;

  // Queues a message without pumping, for sequences that arrive in one pass.
  void Queue(const SWindowMessage& message);
  // Runs one pass of the message pump over everything queued.
  void Pump();

  // Each of these queues its message and pumps.
  void KeyDown(int keyCode, int virtualKey = 0);
  void KeyUp(int keyCode, int virtualKey = 0);
  void Type(unsigned character);
  void MoveMouse(int x, int y);
  // Buttons: 0 left, 1 right, 2 middle.
  void ButtonDown(int button, int x, int y);
  void ButtonUp(int button, int x, int y);
  void DoubleClick(int button, int x, int y);
  void Wheel(int delta);

  // The tick count the engine reads (milliseconds).
  static void SetTicks(std::uint32_t milliseconds);
  static void AdvanceTicks(std::uint32_t milliseconds);

  CNullWindow& Window() { return *m_window; }
  // Cleared to black by the constructor.
  CFrame& Frame() { return m_frame; }

private:
  CNullWindow* m_window = nullptr;
  CFrame m_frame;
};
