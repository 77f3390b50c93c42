/*
 * Turns device readings into a scaled stick position and a bit mask of the inputs in use. Open
 * must have succeeded before Poll reports anything, as it sets the axis scaling and marks the
 * device present. Poll then scales the axes, applies the dead zone and rest filter, adds direction
 * bits and buttons, and hides inputs not yet seen released. GetInputName and DescribeMask turn
 * bits back into text.
 */
#include "ui/Joystick.h"

#include "core/LocalizedTextTable.h"
#include "core/Timing.h"
#include "platform/PlatformJoysticks.h"

#include <cmath>

namespace
{
// The order must match bits 24 to 31, since GetInputName indexes this table with the bit less 24.
constexpr const char* kDirectionNames[] = {"Hat Left", "Hat Right", "Hat Up", "Hat Down",
                                           "Left",     "Right",     "Up",     "Down"};
constexpr int kButtonBits = 24;
constexpr std::uint32_t kButtonMask = (1u << kButtonBits) - 1;
constexpr int kHatRightBit = 25;
constexpr int kHatUpBit = 26;
constexpr int kHatDownBit = 27;
constexpr int kStickRightBit = 29;
constexpr int kStickUpBit = 30;
constexpr int kStickDownBit = 31;

std::string Trimmed(const std::string& text)
{
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  // An empty or all-blank text has to leave here, because substr throws when asked to start at
  // npos.
  if (first == std::string::npos) {
    return "";
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
} // namespace

bool IsJoystickPresent(int id)
{
  SJoystickReading reading;
  return ReadJoystickDevice(id, reading);
}

int GetJoystickOemName(int id, std::string& name)
{
  return GetJoystickDeviceName(id, name) ? 0 : kJoystickUnavailable;
}

bool HasJoystickOemName(int id, std::string& name)
{
  return GetJoystickOemName(id, name) == 0;
}

CJoystick::CJoystick(int id)
{
  Open(id);
}

bool CJoystick::Open(int id)
{
  m_name = "No Joystick";
  m_released = 0;
  m_present = false;
  if (id < 0) {
    return false;
  }
  // The number is kept while the device is away (unplugged, or beyond the
  // devices attached), so the mapper finds the same joystick when it returns.
  m_id = id;
  SJoystickReading reading;
  if (!ReadJoystickDevice(id, reading)) {
    return false;
  }
  const float range = static_cast<float>(kJoystickAxisMaximum - kJoystickAxisMinimum);
  m_offsetX = -static_cast<float>(kJoystickAxisMinimum);
  m_offsetY = -static_cast<float>(kJoystickAxisMinimum);
  // After the offset is added, the lowest axis value scales to 0 and the highest to 2; Poll takes
  // off 1 to give -1 to 1.
  m_factorX = 2.0f / range;
  m_factorY = 2.0f / range;
  std::string name;
  GetJoystickOemName(id, name);
  m_name = Trimmed(name);
  if (m_name.empty()) {
    m_name = "Unknown Joystick";
  }
  m_present = true;
  return true;
}

// Subtracting the zone makes the result grow from 0 at its edge without a jump: with zone 0.2 and
// gain 1.25, 0.6 gives 0.5 and 1.0 gives 1.0.
float CJoystick::DeadZone(float u, float zone, float gain) const
{
  if (u < -zone) {
    return (u + zone) * gain;
  }
  if (u > zone) {
    return (u - zone) * gain;
  }
  return 0.0f;
}

void CJoystick::ApplyRestFilter()
{
  const std::uint32_t now = GetTickCount();
  if (!m_restSet) {
    m_restSet = true;
    m_restX = m_stickX;
    m_restY = m_stickY;
    // Dates the rest a full period back, so a stick off-centre at the first reading counts as
    // centred once the tick advances, unless it moves.
    m_restTime = now - kRestMilliseconds;
  }
  if (std::fabs(m_stickX - m_restX) > kRestMovement || std::fabs(m_stickY - m_restY) > kRestMovement) {
    m_restX = m_stickX;
    m_restY = m_stickY;
    m_restTime = now;
  }
  // The unsigned difference stays right when the tick count wraps past zero.
  if (now - m_restTime > kRestMilliseconds) {
    m_stickX = 0.0f;
    m_stickY = 0.0f;
  }
}

std::uint32_t CJoystick::DirectionBits(unsigned hat) const
{
  std::uint32_t bits = 0;
  if (m_stickY < 0.0f) {
    bits |= 1u << kStickUpBit;
  }
  if (m_stickY > 0.0f) {
    bits |= 1u << kStickDownBit;
  }
  if (m_stickX < 0.0f) {
    bits |= 1u << kStickLeftBit;
  }
  if (m_stickX > 0.0f) {
    bits |= 1u << kStickRightBit;
  }
  // For example, 4500 sets up and right, while 9000 sets right alone.
  if (hat != kHatCentred) {
    // Overlapping ranges of 150 degrees: diagonals set two bits.
    if ((hat > 28500 && hat <= 36000) || hat < 7500) {
      bits |= 1u << kHatUpBit;
    }
    if (hat > 1500 && hat < 16500) {
      bits |= 1u << kHatRightBit;
    }
    if (hat > 10500 && hat < 25500) {
      bits |= 1u << kHatDownBit;
    }
    if (hat > 19500 && hat < 34500) {
      bits |= 1u << kHatLeftBit;
    }
  }
  return bits;
}

std::uint32_t CJoystick::Poll()
{
  std::uint32_t mask = 0;
  m_stickX = 0.0f;
  m_stickY = 0.0f;
  SJoystickReading reading;
  if (m_present && ReadJoystickDevice(m_id, reading)) {
    const float u = (static_cast<float>(reading.x) + m_offsetX) * m_factorX - 1.0f;
    const float v = (static_cast<float>(reading.y) + m_offsetY) * m_factorY - 1.0f;
    m_stickX = DeadZone(u, m_deadZoneX, m_gainX);
    m_stickY = DeadZone(v, m_deadZoneY, m_gainY);
    ApplyRestFilter();
    mask = DirectionBits(reading.hat) | (reading.buttons & kButtonMask);
  }
  // A bit seen clear once stays set here until the next Open. A button held since Open is
  // therefore masked out, and its first press after a poll without it gets through.
  m_released |= ~mask;
  m_mask = mask & m_released;
  return m_mask;
}

void CJoystick::GetInputName(int bit, std::string& name) const
{
  if (bit >= kHatLeftBit && bit < kInputCount) {
    name = Translate(kDirectionNames[bit - kHatLeftBit]);
    return;
  }
  name = Translate("Button");
  name += ' ';
  name += std::to_string(bit + 1);
}

bool CJoystick::DescribeMask(std::uint32_t mask, std::string& text) const
{
  text.clear();
  if (mask == 0) {
    return false;
  }
  text = "Joy ";
  bool first = true;
  // Bits 0 and 24 together give "Joy Button 1+Hat Left" when the names are left untranslated.
  for (int bit = 0; bit < kInputCount; ++bit) {
    if ((mask & (1u << bit)) == 0) {
      continue;
    }
    std::string name;
    GetInputName(bit, name);
    text += (first ? "" : "+") + name;
    first = false;
  }
  return true;
}
