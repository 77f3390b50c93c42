#pragma once
// Virtual key codes carried by key messages beside the scan code. The values
// are the customary PC ones, so that bindings written as numbers keep meaning.

namespace VirtualKey
{
enum : int {
  None = 0,
  Back = 0x08,
  Tab = 0x09,
  Return = 0x0D,
  Shift = 0x10,
  Control = 0x11,
  Menu = 0x12, // Alt
  Pause = 0x13,
  Capital = 0x14,
  Escape = 0x1B,
  Space = 0x20,
  Prior = 0x21, // Page Up
  Next = 0x22,  // Page Down
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Snapshot = 0x2C,
  Insert = 0x2D,
  Delete = 0x2E,
  Digit0 = 0x30,  // '0' to '9' are 0x30 to 0x39
  LetterA = 0x41, // 'A' to 'Z' are 0x41 to 0x5A
  LeftWindows = 0x5B,
  RightWindows = 0x5C,
  Apps = 0x5D,
  Numpad0 = 0x60, // to 0x69
  Multiply = 0x6A,
  Add = 0x6B,
  Subtract = 0x6D,
  Decimal = 0x6E,
  Divide = 0x6F,
  F1 = 0x70, // F1 to F12 are 0x70 to 0x7B
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  NumLock = 0x90,
  Scroll = 0x91,
  Semicolon = 0xBA,
  Plus = 0xBB,
  Comma = 0xBC,
  Minus = 0xBD,
  Period = 0xBE,
  Slash = 0xBF,
  Grave = 0xC0,
  LeftBracket = 0xDB,
  Backslash = 0xDC,
  RightBracket = 0xDD,
  Quote = 0xDE,
  NonUsBackslash = 0xE2,
};
}
