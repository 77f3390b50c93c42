/*
 * Polls joysticks through SDL by device number. The name and read queries check the number against
 * GetJoystickDeviceCount, which also starts the subsystem on first use and gives 0 when it is not
 * running, so that one check guards the SDL calls after it.
 */
#include "platform/PlatformJoysticks.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace
{
// Buttons beyond this many are left out of the reading.
constexpr int kButtonCount = 24;

// The subsystem is started once and kept: another user's SDL_QuitSubSystem
// then cannot close the devices opened here.
bool StartJoysticks()
{
  // Runs once, so a failed start is not tried again.
  static const bool started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  return started && SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

// Opened devices by number, kept as SDL's instance ids (never as pointers,
// which die with their device): a device that went away is opened again.
SDL_Joystick* OpenDevice(int id)
{
  static std::map<int, SDL_JoystickID> opened;
  // Device numbers shift as devices come and go, but instance ids do not. If number 0 now belongs
  // to another stick, the ids differ and that stick is opened instead of reusing the old entry.
  const SDL_JoystickID wanted = SDL_JoystickGetDeviceInstanceID(id);
  const auto found = opened.find(id);
  if (found != opened.end() && found->second == wanted) {
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(wanted)) {
      return joystick;
    }
  }
  SDL_Joystick* joystick = SDL_JoystickOpen(id);
  if (joystick != nullptr) {
    opened[id] = SDL_JoystickInstanceID(joystick);
  }
  return joystick;
}

unsigned HatInHundredths(Uint8 hat)
{
  switch (hat) {
  case SDL_HAT_UP:
    return 0;
  case SDL_HAT_RIGHTUP:
    return 4500;
  case SDL_HAT_RIGHT:
    return 9000;
  case SDL_HAT_RIGHTDOWN:
    return 13500;
  case SDL_HAT_DOWN:
    return 18000;
  case SDL_HAT_LEFTDOWN:
    return 22500;
  case SDL_HAT_LEFT:
    return 27000;
  case SDL_HAT_LEFTUP:
    return 31500;
  default:
    return kHatCentred;
  }
}
} // namespace

int GetJoystickDeviceCount()
{
  return StartJoysticks() ? SDL_NumJoysticks() : 0;
}

int GetJoystickSlotCount()
{
  // Three devices give 16 slots, twenty give 20.
  return std::max(kJoystickClassicSlots, GetJoystickDeviceCount());
}

bool GetJoystickDeviceName(int id, std::string& name)
{
  name.clear();
  if (id < 0 || id >= GetJoystickDeviceCount()) {
    return false;
  }
  const char* given = SDL_JoystickNameForIndex(id);
  // A device without a name still counts as present, with an empty name.
  name = given != nullptr ? given : "";
  return true;
}

bool ReadJoystickDevice(int id, SJoystickReading& reading)
{
  // Reset first, so a failed read leaves a centred stick and no buttons instead of an earlier
  // poll's values.
  reading = SJoystickReading{};
  if (id < 0 || id >= GetJoystickDeviceCount()) {
    return false;
  }
  SDL_Joystick* joystick = OpenDevice(id);
  if (joystick == nullptr) {
    return false;
  }
  // The getters below return the state as of SDL's last update, so it is refreshed first.
  SDL_JoystickUpdate();
  reading.x = SDL_JoystickNumAxes(joystick) > 0 ? SDL_JoystickGetAxis(joystick, 0) : 0;
  reading.y = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int button = 0; button < buttons && button < kButtonCount; ++button) {
    if (SDL_JoystickGetButton(joystick, button) != 0) {
      reading.buttons |= 1u << button;
    }
  }
  reading.hat = SDL_JoystickNumHats(joystick) > 0 ? HatInHundredths(SDL_JoystickGetHat(joystick, 0)) : kHatCentred;
  return true;
}
