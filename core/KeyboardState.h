#pragma once
// The global keyboard state: which keys are held, which were pressed since
// last read, and the last typed characters. Key codes are PC scan codes, plus
// 256 for the extended keys.

#include <bitset>
#include <cstdint>

class CKeyboardState
{
public:
  static constexpr int kKeyCodeCount = 511;
  static constexpr int kTypedCapacity = 10;
  static constexpr unsigned kModifierShift = 1;
  static constexpr unsigned kModifierControl = 2;
  static constexpr unsigned kModifierAlt = 4;

  // Offered every typed character first; true when it took the character.
  using CharacterHook = bool (*)(unsigned character);

  // Clears pressed and held keys and the typed characters. Unless noPump is
  // set, pumps the window messages first and between the steps, so that keys
  // already on their way are cleared too.
  void Clear(bool noPump);
  void ClearDown();
  void ClearPressed();

  // Key code 0 counts as held, so that a binding to "no key" is always on.
  bool IsDown(int keyCode) const;
  void OnKeyDown(int keyCode);
  void OnKeyUp(int keyCode);
  // Whether the key was pressed since the last read while exactly the
  // modifiers were held (kModifier* bits); clears its pressed bit when so.
  bool TakePressedWith(int keyCode, unsigned modifiers);
  // The first key pressed since the last read (clearing its pressed bit); 0 when none.
  int TakeNextPressed();

  // Stores a typed character (0 is ignored), unless the hook takes it; the
  // oldest is dropped when TypedCapacity are waiting.
  void PutChar(unsigned character);
  // The oldest waiting typed character, 0 when none.
  unsigned TakeChar();
  void SetCharacterHook(CharacterHook hook) { m_characterHook = hook; }

  // The display name of the key, as the system names it; the translation of
  // "No Key Mapping" when the system has none.
  static const char* GetKeyName(int keyCode);

private:
  unsigned HeldModifiers() const;
  static bool IsValid(int keyCode) { return keyCode > 0 && keyCode < kKeyCodeCount; }
  void ClearTyped()
  {
    m_typedCount = 0;
    m_typedFirst = 0;
  }

  std::bitset<kKeyCodeCount> m_down;
  std::bitset<kKeyCodeCount> m_pressed;
  unsigned char m_typed[kTypedCapacity] = {};
  int m_typedFirst = 0;
  int m_typedCount = 0;
  CharacterHook m_characterHook = nullptr;
};

CKeyboardState& GetKeyboardState();
