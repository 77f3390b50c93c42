#include "core/KeyboardState.h"

#include "core/ApplicationShell.h"
#include "core/EngineState.h"
#include "core/LocalizedTextTable.h"
#include "platform/ScanCodeTable.h"

CKeyboardState& GetKeyboardState()
{
  static CKeyboardState keyboard;
  return keyboard;
}

void CKeyboardState::Clear(bool noPump)
{
  if (!noPump) {
    PumpMessages();
  }
  ClearPressed();
  if (!noPump) {
    PumpMessages();
  }
  ClearDown();
  if (!noPump) {
    PumpMessages();
  }
  ClearTyped();
}

void CKeyboardState::ClearDown()
{
  m_down.reset();
}

void CKeyboardState::ClearPressed()
{
  m_pressed.reset();
}

bool CKeyboardState::IsDown(int keyCode) const
{
  if (keyCode == 0) {
    return true;
  }
  return IsValid(keyCode) && m_down.test(static_cast<std::size_t>(keyCode));
}

void CKeyboardState::OnKeyDown(int keyCode)
{
  if (IsValid(keyCode)) {
    m_down.set(static_cast<std::size_t>(keyCode));
    m_pressed.set(static_cast<std::size_t>(keyCode));
  }
}

void CKeyboardState::OnKeyUp(int keyCode)
{
  if (IsValid(keyCode)) {
    m_down.reset(static_cast<std::size_t>(keyCode));
  }
}

unsigned CKeyboardState::HeldModifiers() const
{
  // Scan codes of the shift, control and alt keys on both sides.
  constexpr int kExtended = 256;
  unsigned held = 0;
  if (IsDown(42) || IsDown(54)) {
    held |= kModifierShift;
  }
  if (IsDown(29) || IsDown(29 + kExtended)) {
    held |= kModifierControl;
  }
  if (IsDown(56) || IsDown(56 + kExtended)) {
    held |= kModifierAlt;
  }
  return held;
}

bool CKeyboardState::TakePressedWith(int keyCode, unsigned modifiers)
{
  if (!IsValid(keyCode) || !m_pressed.test(static_cast<std::size_t>(keyCode)) || HeldModifiers() != modifiers) {
    return false;
  }
  m_pressed.reset(static_cast<std::size_t>(keyCode));
  return true;
}

int CKeyboardState::TakeNextPressed()
{
  if (m_pressed.none()) {
    return 0;
  }
  for (int keyCode = 1; keyCode < kKeyCodeCount; ++keyCode) {
    if (m_pressed.test(static_cast<std::size_t>(keyCode))) {
      m_pressed.reset(static_cast<std::size_t>(keyCode));
      return keyCode;
    }
  }
  return 0;
}

void CKeyboardState::PutChar(unsigned character)
{
  if (character == 0) {
    return;
  }
  if (m_characterHook != nullptr && m_characterHook(character)) {
    return;
  }
  if (m_typedCount == kTypedCapacity) {
    m_typedFirst = (m_typedFirst + 1) % kTypedCapacity;
    --m_typedCount;
  }
  m_typed[(m_typedFirst + m_typedCount) % kTypedCapacity] = static_cast<unsigned char>(character);
  ++m_typedCount;
}

unsigned CKeyboardState::TakeChar()
{
  if (m_typedCount == 0) {
    return 0;
  }
  const unsigned character = m_typed[m_typedFirst];
  m_typedFirst = (m_typedFirst + 1) % kTypedCapacity;
  --m_typedCount;
  return character;
}

const char* CKeyboardState::GetKeyName(int keyCode)
{
  const char* name = GetKeyCodeName(keyCode);
  return name != nullptr ? name : Translate("No Key Mapping");
}

namespace
{
void ResetKeyboard()
{
  GetKeyboardState().SetCharacterHook(nullptr);
  GetKeyboardState().Clear(true);
}

const bool kKeyboardReset = AddEngineStateReset(&ResetKeyboard);
} // namespace
