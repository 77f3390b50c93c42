/*
 * Reports a press once by comparing it with the key's state remembered from the previous call.
 */
#include "world/ScreenShotKey.h"

#include "core/KeyboardState.h"

bool CScreenShotKey::TakePress(CKeyboardState& keyboard)
{
  const bool pressed = keyboard.TakePressedWith(m_keyCode, 0);
  const bool fresh = pressed && !m_held;
  m_held = keyboard.IsDown(m_keyCode);
  return fresh;
}
