/*
 * Scripts input and time for the toolkit. The constructor installs a null window, resets the
 * keyboard and mouse and points the engine's tick source at a counter kept here. The input helpers
 * build one message, push it into that window and run the pump before they return; Queue alone
 * only stores, so several messages can share one pass.
 */
#include "kit/ui/UiTestBed.h"

#include "core/ApplicationShell.h"
#include "core/GameWindow.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/Timing.h"
#include "platform/NullWindow.h"

#include <memory>

namespace
{
// Shared by all benches in the process, because BenchTicks has no object to read from.
std::uint32_t g_benchTicks = 0;

std::uint32_t BenchTicks()
{
  return g_benchTicks;
}

SWindowMessage MessageOf(EWindowMessage type)
{
  SWindowMessage message;
  message.type = type;
  return message;
}

SWindowMessage KeyMessage(EWindowMessage type, int keyCode, int virtualKey)
{
  SWindowMessage message = MessageOf(type);
  message.keyCode = keyCode;
  message.virtualKey = virtualKey;
  return message;
}

SWindowMessage PointMessage(EWindowMessage type, int button, int x, int y)
{
  SWindowMessage message = MessageOf(type);
  message.button = button;
  message.x = x;
  message.y = y;
  return message;
}
} // namespace

CUiTestBed::CUiTestBed()
{
  auto window = std::make_unique<CNullWindow>();
  // Taken before the move, which empties the unique_ptr. The game window owns the object from then
  // on, so this pointer is good only while that window stays installed.
  m_window = window.get();
  SetGameWindow(std::move(window));
  SetWindowState(true, false);
  GetKeyboardState().Clear(true);
  GetMouseState() = CMouseState{};
  // Zeroed before the source is switched, so no read through it sees ticks left by an earlier
  // bench.
  SetTicks(0);
  SetTickCountSource(&BenchTicks);
  m_frame.Create(kFrameWidth, kFrameHeight, 16);
  m_frame.Clear();
}

void CUiTestBed::Queue(const SWindowMessage& message)
{
  m_window->Push(message);
}

void CUiTestBed::Pump()
{
  PumpMessages();
}

void CUiTestBed::KeyDown(int keyCode, int virtualKey)
{
  Queue(KeyMessage(EWindowMessage::KeyDown, keyCode, virtualKey));
  Pump();
}

void CUiTestBed::KeyUp(int keyCode, int virtualKey)
{
  Queue(KeyMessage(EWindowMessage::KeyUp, keyCode, virtualKey));
  Pump();
}

void CUiTestBed::Type(unsigned character)
{
  SWindowMessage message = MessageOf(EWindowMessage::Char);
  message.character = character;
  Queue(message);
  Pump();
}

void CUiTestBed::MoveMouse(int x, int y)
{
  Queue(PointMessage(EWindowMessage::MouseMove, 0, x, y));
  Pump();
}

void CUiTestBed::ButtonDown(int button, int x, int y)
{
  Queue(PointMessage(EWindowMessage::ButtonDown, button, x, y));
  Pump();
}

void CUiTestBed::ButtonUp(int button, int x, int y)
{
  Queue(PointMessage(EWindowMessage::ButtonUp, button, x, y));
  Pump();
}

void CUiTestBed::DoubleClick(int button, int x, int y)
{
  Queue(PointMessage(EWindowMessage::ButtonDoubleClick, button, x, y));
  Pump();
}

void CUiTestBed::Wheel(int delta)
{
  SWindowMessage message = MessageOf(EWindowMessage::Wheel);
  message.wheelDelta = delta;
  Queue(message);
  Pump();
}

void CUiTestBed::SetTicks(std::uint32_t milliseconds)
{
  g_benchTicks = milliseconds;
}

void CUiTestBed::AdvanceTicks(std::uint32_t milliseconds)
{
  // Unsigned, so it wraps: 0xFFFFFFF0 plus 0x20 gives 0x10.
  g_benchTicks += milliseconds;
}
