/*
 * Keeps three records of keyboard input: keys held now, key presses not yet taken, and typed
 * characters in a ring buffer. OnKeyDown, OnKeyUp and PutChar fill them, and the Take methods
 * remove what they return.
 */
#include "ui/KeyboardState.h"

#include "core/ApplicationShell.h"

CKeyboardState& GetKeyboardState()
{
  static CKeyboardState keyboard;
  return keyboard;
}

void CKeyboardState::Clear(bool noPump)
{
  // Pumping before each clearing lets messages already waiting arrive first, so their input is
  // wiped too.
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
  down_.reset();
}

void CKeyboardState::ClearPressed()
{
  pressed_.reset();
}

bool CKeyboardState::IsDown(int keyCode) const
{
  // Key code 0 counts as held.
  if (keyCode == 0) {
    return true;
  }
  return IsValid(keyCode) && down_.test(static_cast<std::size_t>(keyCode));
}

void CKeyboardState::OnKeyDown(int keyCode)
{
  if (IsValid(keyCode)) {
    down_.set(static_cast<std::size_t>(keyCode));
    pressed_.set(static_cast<std::size_t>(keyCode));
  }
}

void CKeyboardState::OnKeyUp(int keyCode)
{
  // The pressed bit stays set, so a key tapped and let go is still found by TakeNextPressed.
  if (IsValid(keyCode)) {
    down_.reset(static_cast<std::size_t>(keyCode));
  }
}

int CKeyboardState::TakeNextPressed()
{
  if (pressed_.none()) {
    return 0;
  }
  // Keys come out by lowest code, not in the order pressed.
  for (int keyCode = 1; keyCode < KeyCodeCount; ++keyCode) {
    if (pressed_.test(static_cast<std::size_t>(keyCode))) {
      pressed_.reset(static_cast<std::size_t>(keyCode));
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
  if (characterHook_ != nullptr && characterHook_(character)) {
    return;
  }
  // When the ring is full, the oldest character gives way to the new one.
  if (typedCount_ == TypedCapacity) {
    typedFirst_ = (typedFirst_ + 1) % TypedCapacity;
    --typedCount_;
  }
  typed_[(typedFirst_ + typedCount_) % TypedCapacity] = static_cast<unsigned char>(character);
  ++typedCount_;
}

unsigned CKeyboardState::TakeChar()
{
  if (typedCount_ == 0) {
    return 0;
  }
  const unsigned character = typed_[typedFirst_];
  typedFirst_ = (typedFirst_ + 1) % TypedCapacity;
  --typedCount_;
  return character;
}
