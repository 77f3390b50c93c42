/*
 * Gives a test a joystick that SDL treats as a real device. The constructor starts the subsystem,
 * attaches the device and opens it; the setters then feed the open handle, and the destructor
 * undoes the steps in reverse. Failed steps are reported as test failures without stopping the
 * constructor.
 */
#pragma once
// An SDL virtual joystick (two axes, four buttons, one hat) under the dummy
// drivers, named as the test asks; detached when the object ends.

#include <SDL.h>
#include <gtest/gtest.h>

class CVirtualJoystick
{
public:
  explicit CVirtualJoystick(const char* name)
  {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = 2;
    description.nbuttons = 4;
    description.nhats = 1;
    description.name = name;
    m_index = SDL_JoystickAttachVirtualEx(&description);
    EXPECT_GE(m_index, 0) << SDL_GetError();
    m_device = SDL_JoystickOpen(m_index);
    EXPECT_NE(m_device, nullptr) << SDL_GetError();
  }
  CVirtualJoystick(const CVirtualJoystick&) = delete;
  CVirtualJoystick& operator=(const CVirtualJoystick&) = delete;
  ~CVirtualJoystick()
  {
    // Close, detach, quit: the handle goes before its device, and both before the subsystem. The
    // checks skip steps that did not succeed.
    if (m_device != nullptr) {
      SDL_JoystickClose(m_device);
    }
    if (m_index >= 0) {
      SDL_JoystickDetachVirtual(m_index);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // The device index from the attach call, not SDL's instance id.
  int GetId() const { return m_index; }
  void SetAxes(int x, int y)
  {
    // Values must fit -32768 to 32767, and they show at SDL's next joystick update.
    SDL_JoystickSetVirtualAxis(m_device, 0, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(m_device, 1, static_cast<Sint16>(y));
  }
  void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(m_device, button, down ? 1 : 0); }
  void SetHat(Uint8 hat) { SDL_JoystickSetVirtualHat(m_device, 0, hat); }

private:
  SDL_Joystick* m_device = nullptr;
  int m_index = -1;
};
