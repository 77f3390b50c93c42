/*
 * Translates SDL's key positions into the game's key codes and virtual key codes, and finds a
 * key's display name from its game key code. Both directions rest on one constant table.
 * MapSdlScancode reads an array built from it on first use, so a lookup costs one index, while
 * GetKeyCodeName walks the table itself from the top. A new key therefore needs just one new row,
 * but where that row stands can matter to the names.
 */
#include "platform/ScanCodeTable.h"

#include "platform/KeyCodes.h"
#include "platform/VirtualKeys.h"

#include <SDL.h>

#include <array>

namespace
{

// One key: its position as SDL numbers it, and the two codes the game knows it by. The position is
// unique in the table; the two codes need not be.
struct SScanCodeEntry {
  SDL_Scancode sdl;
  int keyCode;
  int virtualKey;
};

// Order matters where two rows share a key code: SDL_SCANCODE_BACKSLASH and SDL_SCANCODE_NONUSHASH
// both give 0x2B, and the name search stops at the first, so 0x2B is named after the backslash
// key. KeyCode::Extended separates keys that share a base scan code: Return is 0x1C, or 28, and
// the keypad's Enter is 28 + 256 = 284, though both have the virtual key Return. In the same way
// keypad 7 and Home share 0x47, and Pause and Num Lock share 0x45, where Num Lock is the extended
// one.
constexpr SScanCodeEntry kEntries[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape, VirtualKey::Escape},
    {SDL_SCANCODE_1, 0x02, '1'},
    {SDL_SCANCODE_2, 0x03, '2'},
    {SDL_SCANCODE_3, 0x04, '3'},
    {SDL_SCANCODE_4, 0x05, '4'},
    {SDL_SCANCODE_5, 0x06, '5'},
    {SDL_SCANCODE_6, 0x07, '6'},
    {SDL_SCANCODE_7, 0x08, '7'},
    {SDL_SCANCODE_8, 0x09, '8'},
    {SDL_SCANCODE_9, 0x0A, '9'},
    {SDL_SCANCODE_0, 0x0B, '0'},
    {SDL_SCANCODE_MINUS, 0x0C, VirtualKey::Minus},
    {SDL_SCANCODE_EQUALS, 0x0D, VirtualKey::Plus},
    {SDL_SCANCODE_BACKSPACE, 0x0E, VirtualKey::Back},
    {SDL_SCANCODE_TAB, 0x0F, VirtualKey::Tab},
    {SDL_SCANCODE_Q, 0x10, 'Q'},
    {SDL_SCANCODE_W, 0x11, 'W'},
    {SDL_SCANCODE_E, 0x12, 'E'},
    {SDL_SCANCODE_R, 0x13, 'R'},
    {SDL_SCANCODE_T, 0x14, 'T'},
    {SDL_SCANCODE_Y, 0x15, 'Y'},
    {SDL_SCANCODE_U, 0x16, 'U'},
    {SDL_SCANCODE_I, 0x17, 'I'},
    {SDL_SCANCODE_O, 0x18, 'O'},
    {SDL_SCANCODE_P, 0x19, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, VirtualKey::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, VirtualKey::RightBracket},
    {SDL_SCANCODE_RETURN, 0x1C, VirtualKey::Return},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftCtrl, VirtualKey::Control},
    {SDL_SCANCODE_A, 0x1E, 'A'},
    {SDL_SCANCODE_S, 0x1F, 'S'},
    {SDL_SCANCODE_D, 0x20, 'D'},
    {SDL_SCANCODE_F, 0x21, 'F'},
    {SDL_SCANCODE_G, 0x22, 'G'},
    {SDL_SCANCODE_H, 0x23, 'H'},
    {SDL_SCANCODE_J, 0x24, 'J'},
    {SDL_SCANCODE_K, 0x25, 'K'},
    {SDL_SCANCODE_L, 0x26, 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, VirtualKey::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, 0x28, VirtualKey::Quote},
    {SDL_SCANCODE_GRAVE, 0x29, VirtualKey::Grave},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift, VirtualKey::Shift},
    {SDL_SCANCODE_BACKSLASH, 0x2B, VirtualKey::Backslash},
    {SDL_SCANCODE_NONUSHASH, 0x2B, VirtualKey::Backslash},
    {SDL_SCANCODE_Z, 0x2C, 'Z'},
    {SDL_SCANCODE_X, 0x2D, 'X'},
    {SDL_SCANCODE_C, 0x2E, 'C'},
    {SDL_SCANCODE_V, 0x2F, 'V'},
    {SDL_SCANCODE_B, 0x30, 'B'},
    {SDL_SCANCODE_N, 0x31, 'N'},
    {SDL_SCANCODE_M, 0x32, 'M'},
    {SDL_SCANCODE_COMMA, 0x33, VirtualKey::Comma},
    {SDL_SCANCODE_PERIOD, 0x34, VirtualKey::Period},
    {SDL_SCANCODE_SLASH, 0x35, VirtualKey::Slash},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift, VirtualKey::Shift},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, VirtualKey::Multiply},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt, VirtualKey::Menu},
    {SDL_SCANCODE_SPACE, 0x39, VirtualKey::Space},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, VirtualKey::Capital},
    {SDL_SCANCODE_F1, 0x3B, VirtualKey::F1},
    {SDL_SCANCODE_F2, 0x3C, VirtualKey::F2},
    {SDL_SCANCODE_F3, 0x3D, VirtualKey::F3},
    {SDL_SCANCODE_F4, 0x3E, VirtualKey::F4},
    {SDL_SCANCODE_F5, 0x3F, VirtualKey::F5},
    {SDL_SCANCODE_F6, 0x40, VirtualKey::F6},
    {SDL_SCANCODE_F7, 0x41, VirtualKey::F7},
    {SDL_SCANCODE_F8, KeyCode::F8, VirtualKey::F8},
    {SDL_SCANCODE_F9, KeyCode::F9, VirtualKey::F9},
    {SDL_SCANCODE_F10, KeyCode::F10, VirtualKey::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45 + KeyCode::Extended, VirtualKey::NumLock},
    {SDL_SCANCODE_PAUSE, 0x45, VirtualKey::Pause},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, VirtualKey::Scroll},
    {SDL_SCANCODE_KP_7, 0x47, VirtualKey::Numpad0 + 7},
    {SDL_SCANCODE_KP_8, 0x48, VirtualKey::Numpad0 + 8},
    {SDL_SCANCODE_KP_9, 0x49, VirtualKey::Numpad0 + 9},
    {SDL_SCANCODE_KP_MINUS, 0x4A, VirtualKey::Subtract},
    {SDL_SCANCODE_KP_4, 0x4B, VirtualKey::Numpad0 + 4},
    {SDL_SCANCODE_KP_5, 0x4C, VirtualKey::Numpad0 + 5},
    {SDL_SCANCODE_KP_6, 0x4D, VirtualKey::Numpad0 + 6},
    {SDL_SCANCODE_KP_PLUS, 0x4E, VirtualKey::Add},
    {SDL_SCANCODE_KP_1, 0x4F, VirtualKey::Numpad0 + 1},
    {SDL_SCANCODE_KP_2, 0x50, VirtualKey::Numpad0 + 2},
    {SDL_SCANCODE_KP_3, 0x51, VirtualKey::Numpad0 + 3},
    {SDL_SCANCODE_KP_0, 0x52, VirtualKey::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, VirtualKey::Decimal},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, VirtualKey::NonUsBackslash},
    {SDL_SCANCODE_F11, 0x57, VirtualKey::F11},
    {SDL_SCANCODE_F12, 0x58, VirtualKey::F12},
    {SDL_SCANCODE_KP_ENTER, 0x1C + KeyCode::Extended, VirtualKey::Return},
    {SDL_SCANCODE_RCTRL, KeyCode::RightCtrl, VirtualKey::Control},
    {SDL_SCANCODE_KP_DIVIDE, 0x35 + KeyCode::Extended, VirtualKey::Divide},
    {SDL_SCANCODE_PRINTSCREEN, 0x37 + KeyCode::Extended, VirtualKey::Snapshot},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt, VirtualKey::Menu},
    {SDL_SCANCODE_HOME, 0x47 + KeyCode::Extended, VirtualKey::Home},
    {SDL_SCANCODE_UP, 0x48 + KeyCode::Extended, VirtualKey::Up},
    {SDL_SCANCODE_PAGEUP, 0x49 + KeyCode::Extended, VirtualKey::Prior},
    {SDL_SCANCODE_LEFT, 0x4B + KeyCode::Extended, VirtualKey::Left},
    {SDL_SCANCODE_RIGHT, 0x4D + KeyCode::Extended, VirtualKey::Right},
    {SDL_SCANCODE_END, 0x4F + KeyCode::Extended, VirtualKey::End},
    {SDL_SCANCODE_DOWN, 0x50 + KeyCode::Extended, VirtualKey::Down},
    {SDL_SCANCODE_PAGEDOWN, 0x51 + KeyCode::Extended, VirtualKey::Next},
    {SDL_SCANCODE_INSERT, 0x52 + KeyCode::Extended, VirtualKey::Insert},
    {SDL_SCANCODE_DELETE, KeyCode::Delete, VirtualKey::Delete},
    {SDL_SCANCODE_LGUI, 0x5B + KeyCode::Extended, VirtualKey::LeftWindows},
    {SDL_SCANCODE_RGUI, 0x5C + KeyCode::Extended, VirtualKey::RightWindows},
    {SDL_SCANCODE_APPLICATION, 0x5D + KeyCode::Extended, VirtualKey::Apps},
};

// Spreads the rows over an array indexed by SDL scancode. The braces zero the array first, so a
// position without a row keeps key code 0 and virtual key 0, which callers read as no key. Were a
// position listed twice, the later row would win here, while the name search goes by the earlier
// one.
std::array<SKeyCodes, SDL_NUM_SCANCODES> BuildLookup()
{
  std::array<SKeyCodes, SDL_NUM_SCANCODES> lookup{};
  for (const SScanCodeEntry& entry : kEntries) {
    lookup[entry.sdl] = SKeyCodes{entry.keyCode, entry.virtualKey};
  }
  return lookup;
}

} // namespace

SKeyCodes MapSdlScancode(int sdlScancode)
{
  // Built once, on the first call, and only read afterwards; the language makes that first
  // initialisation thread-safe.
  static const std::array<SKeyCodes, SDL_NUM_SCANCODES> lookup = BuildLookup();
  // SDL_NUM_SCANCODES is the array's size, so it is itself out of range. The test comes before the
  // cast below, which would turn a negative value into a huge index.
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) {
    return SKeyCodes{};
  }
  return lookup[static_cast<std::size_t>(sdlScancode)];
}

// Searches by key code, which the lookup array cannot do, so the cost grows with the table. The
// text belongs to SDL: the caller must not free it.
const char* GetKeyCodeName(int keyCode)
{
  for (const SScanCodeEntry& entry : kEntries) {
    // Code 0 means that a key has no scan code, so it must never match a row.
    if (entry.keyCode == keyCode && keyCode != 0) {
      const char* name = SDL_GetScancodeName(entry.sdl);
      // SDL answers an empty string for a scancode it has no name for; that becomes null here, so
      // callers have one case to test. The search ends at the first matching row even then.
      return name != nullptr && name[0] != '\0' ? name : nullptr;
    }
  }
  return nullptr;
}
