#pragma once
// The engine's two kinds of keyboard codes beside the virtual keys
// (platform/VirtualKeys.h), named once for every folder.
//
// Key codes: PC scan codes, 256 above for the extended keys (1 to 511; 0 is
// "no key"). The keyboard state tracks keys by them, the control bindings
// store them and input scripts write them.
//
// Typed characters: what the typed-character queue carries. Printable keys
// carry their character; the shell gives the special keys the control
// characters below, which the game's key handlers compare with.

namespace KeyCode
{
enum : int {
  None = 0,
  Escape = 0x01,
  LeftCtrl = 0x1D,
  LeftShift = 0x2A,
  RightShift = 0x36,
  LeftAlt = 0x38,
  F8 = 0x42,
  F9 = 0x43,
  F10 = 0x44,
  Extended = 256,
  RightCtrl = Extended + LeftCtrl,
  RightAlt = Extended + LeftAlt,
  Delete = Extended + 0x53,
  Last = 511,
};
}

namespace KeyCharacter
{
enum : int {
  Home = 5,
  Up = 6,
  PageUp = 7,
  Backspace = 8,
  CtrlTab = 9,
  Down = 10,
  Left = 11,
  Right = 12,
  Enter = 13,
  End = 14,
  PageDown = 15,
  Insert = 16,
  Delete = 17,
  ContextMenu = 18,
  F1 = 19,
  F4 = 20,
  F7 = 21,
  F8 = 23,
  F10 = 25,
  F11 = 26,
  Escape = 27,
  F6 = 28,
  F9 = 29,
  F12 = 30,
  Space = 32,
};
}
