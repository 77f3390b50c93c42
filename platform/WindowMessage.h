#pragma once
// The messages a window delivers to the game, in the order they happened.

#include <cstdint>

enum class EWindowMessage : std::uint8_t {
  KeyDown,           // keyCode, virtualKey
  KeyUp,             // keyCode, virtualKey
  SysKeyDown,        // a key pressed with Alt held, or F10: keyCode, virtualKey
  SysKeyUp,          // keyCode, virtualKey
  Char,              // character: a typed character (8 bits)
  MouseMove,         // x, y in client pixels (signed: the pointer can be left of or above the window)
  ButtonDown,        // button (0 left, 1 right, 2 middle), x, y
  ButtonUp,          // button, x, y
  ButtonDoubleClick, // button, x, y: the second press of a double click
  Wheel,             // wheelDelta: 120 per notch away from the user
  Activate,          // active: the window gained (true) or lost (false) the input focus
  Size,              // the window was resized, minimised or restored
  Move,              // the window was moved
  Paint,             // the window needs its contents drawn again
  ContextMenu,       // the context-menu key
  Close,             // the user (or a signal) asked to close the window
};

struct SWindowMessage {
  EWindowMessage type = EWindowMessage::Paint;
  int keyCode = 0;        // PC set-1 scan code, plus 256 for extended keys
  int virtualKey = 0;     // virtual key code (see VirtualKeys.h)
  unsigned character = 0; // typed character, 0-255
  int x = 0;
  int y = 0;
  int button = 0;
  int wheelDelta = 0;
  bool active = false;
};
