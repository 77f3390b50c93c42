#pragma once
// CScreenShotKey: the key that writes a screen shot, taken once per press.
// The keyboard sets a key's pressed bit again at every auto-repeat while it
// is held; a held key must still write one picture, not one a repeat.

class CKeyboardState;

class CScreenShotKey
{
public:
  explicit CScreenShotKey(int keyCode) : m_keyCode(keyCode) {}

  // True when the key went down since the last call, with no modifier, and
  // was not already held at that call: the repeats of a held key are taken
  // and answer false.
  bool TakePress(CKeyboardState& keyboard);

private:
  int m_keyCode;
  bool m_held = false;
};
