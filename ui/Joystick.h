#pragma once
// CJoystick: one joystick reduced to a 32-bit input mask: buttons 1-24 in
// bits 0-23, the hat's left, right, up and down in bits 24-27 and the
// stick's in bits 28-31. The stick has a dead zone; an input held when the
// joystick was opened stays unreported until released once, and a stick
// left off-centre for 30 seconds counts as centred until it moves.

#include <cstdint>
#include <string>

class CJoystick
{
public:
  static constexpr int kHatLeftBit = 24;
  static constexpr int kStickLeftBit = 28;
  static constexpr int kInputCount = 32;
  static constexpr std::uint32_t kRestMilliseconds = 30000;
  static constexpr float kRestMovement = 0.35f;

  explicit CJoystick(int id);

  // Opens the device (and forgets what was released); true when present. The
  // number is kept whether or not a device answers to it.
  bool Open(int id);
  std::uint32_t Poll();
  const std::string& GetName() const { return m_name; }
  // The display name of an input bit.
  void GetInputName(int bit, std::string& name) const;
  // "Joy " and the names of the set bits joined by "+"; false (and empty) for no bit.
  bool DescribeMask(std::uint32_t mask, std::string& text) const;
  int GetId() const { return m_id; }
  bool IsPresent() const { return m_present; }
  float GetStickX() const { return m_stickX; }
  float GetStickY() const { return m_stickY; }
  std::uint32_t GetMask() const { return m_mask; }

private:
  float DeadZone(float u, float zone, float gain) const;
  void ApplyRestFilter();
  std::uint32_t DirectionBits(unsigned hat) const;

  int m_id = 0;
  float m_deadZoneX = 0.2f;
  float m_gainX = 1.25f;
  float m_deadZoneY = 0.2f;
  float m_gainY = 1.25f;
  float m_stickX = 0.0f;
  float m_stickY = 0.0f;
  float m_offsetX = 0.0f;
  float m_offsetY = 0.0f;
  float m_factorX = 0.0f;
  float m_factorY = 0.0f;
  std::uint32_t m_mask = 0;
  std::string m_name;
  std::uint32_t m_released = 0;
  float m_restX = 0.0f;
  float m_restY = 0.0f;
  std::uint32_t m_restTime = 0;
  bool m_restSet = false;
  bool m_present = false;
};

// The device's capabilities and position can both be read.
bool IsJoystickPresent(int id);
// The device's name: 0 on success, kJoystickUnavailable for an id not below the device count.
inline constexpr int kJoystickUnavailable = 166;
int GetJoystickOemName(int id, std::string& name);
bool HasJoystickOemName(int id, std::string& name);
