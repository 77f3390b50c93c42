#pragma once
// The system's joysticks by device number (0 for the first): what a poll
// reads of one, and its name. Game controllers appear here too.

#include <cstdint>
#include <string>

struct SJoystickReading {
  // Axes of -32768..32767.
  int x = 0;
  int y = 0;
  // Bit i is button i + 1.
  std::uint32_t buttons = 0;
  // The first hat in hundredths of a degree clockwise from up, kHatCentred when centred.
  unsigned hat = 65535;
};

inline constexpr unsigned kHatCentred = 65535;
inline constexpr int kJoystickAxisMinimum = -32768;
inline constexpr int kJoystickAxisMaximum = 32767;

// The number of joystick devices present.
int GetJoystickDeviceCount();
// How many joystick numbers a player may choose from: the classic 16 of the
// system's joystick interface, or every device present when there are more.
inline constexpr int kJoystickClassicSlots = 16;
int GetJoystickSlotCount();
// False when no device has that number.
bool GetJoystickDeviceName(int id, std::string& name);
// Opens the device when needed and reads it; false when it cannot be read.
bool ReadJoystickDevice(int id, SJoystickReading& reading);
