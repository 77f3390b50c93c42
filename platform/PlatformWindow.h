#pragma once
// The game's one top-level window, behind an interface so that the SDL window
// and a null window (tests, tools) are interchangeable.

#include "platform/WindowMessage.h"

#include <memory>
#include <string>

class CPlatformWindow
{
public:
  virtual ~CPlatformWindow() = default;

  // Opens the window; false when the window system refuses.
  virtual bool Create(const std::string& title) = 0;
  // Closes the window; no messages follow.
  virtual void Destroy() = 0;
  // Takes the next waiting message without blocking; false when there is none.
  virtual bool PeekMessage(SWindowMessage& message) = 0;
  // Queues a Close message, as the user's close button would.
  virtual void PostCloseMessage() = 0;
  virtual bool IsIconic() const = 0;
  // True while the window has the input focus.
  virtual bool IsForeground() const = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // Moves the system pointer to a point of the back buffer: the window
  // scales it when the display shows the buffer at another size.
  virtual void WarpPointer(int x, int y) = 0;
  // Gives the window a caption and a client area of this size (the windowed mode).
  virtual void SetWindowedClientSize(int width, int height) = 0;
  // The system clipboard's text, in the game's 8-bit (Latin-1) characters.
  // Get answers false when the clipboard holds no text.
  virtual bool SetClipboardText(const std::string& text) = 0;
  virtual bool GetClipboardText(std::string& text) = 0;
  // An opaque handle for back ends that draw into the window (the display).
  virtual void* GetNativeHandle() const = 0;
};

// "sdl" or "null"; null when the name is unknown.
std::unique_ptr<CPlatformWindow> CreatePlatformWindow(const std::string& backEnd);
