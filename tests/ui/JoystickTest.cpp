/*
 * Tests CJoystick, and the free functions that look devices up, against virtual joysticks attached
 * through SDL. A test changes the state of the virtual device, and the next Poll returns it as one
 * 32-bit mask in which buttons, hat and stick each have their own bits. Poll also remembers things
 * between calls, such as which inputs have been released since opening and how long the stick has
 * rested, so the sequence of polls matters in these tests. Absent and unplugged devices must give
 * an empty mask and a substitute name.
 */
#include "ui/Joystick.h"

#include "kit/ui/UiTestBed.h"
#include "kit/ui/VirtualJoystick.h"
#include "platform/PlatformJoysticks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Unsigned, because the highest bit in use is 31, and shifting a signed 1 that far would not fit
// an int.
constexpr std::uint32_t Bit(int bit)
{
  return 1u << bit;
}
// Bit positions in the mask of Poll. Button n has bit n, so button 2 gives 4; the hat and the
// stick use the bits from 24 upwards.
constexpr int kHatLeft = 24;
constexpr int kHatRight = 25;
constexpr int kHatUp = 26;
constexpr int kStickLeft = 28;
constexpr int kStickRight = 29;
constexpr int kStickDown = 31;

class JoystickDevices : public testing::Test
{
protected:
  // Must come before SetAxes, SetButton and SetHat, which use the device without checking for one.
  // A second call replaces the device attached before.
  int Attach(const char* name)
  {
    m_joystick = std::make_unique<CVirtualJoystick>(name);
    return m_joystick->GetId();
  }
  void SetAxes(int x, int y) { m_joystick->SetAxes(x, y); }
  void SetButton(int button, bool down) { m_joystick->SetButton(button, down); }
  void SetHat(Uint8 hat) { m_joystick->SetHat(hat); }

  // Declared first, so the test bed exists before a device is attached and is torn down after it
  // is gone.
  CUiTestBed m_bed;
  std::unique_ptr<CVirtualJoystick> m_joystick;
};

TEST_F(JoystickDevices, AButtonHeldAtOpenIsReportedOnlyAfterItsRelease)
{
  const int id = Attach("Pad");
  SetButton(0, true);
  // Makes SDL take in the held button before CJoystick opens the device; otherwise it could look
  // like a fresh press.
  SDL_JoystickUpdate();
  CJoystick joystick(id);
  ASSERT_TRUE(joystick.IsPresent());
  EXPECT_EQ(joystick.GetName(), "Pad");
  EXPECT_EQ(joystick.Poll(), 0u);
  SetButton(2, true);
  EXPECT_EQ(joystick.Poll(), Bit(2)) << "pressed after the opening";
  SetButton(0, false);
  EXPECT_EQ(joystick.Poll(), Bit(2));
  SetButton(0, true);
  EXPECT_EQ(joystick.Poll(), Bit(0) | Bit(2));
  // Buttons 0 and 2 are both still down, so after reopening each is ignored until it is let go.
  joystick.Open(id);
  EXPECT_EQ(joystick.Poll(), 0u) << "opening again forgets the releases";
}

// u = (raw + 32768) x 2 / 65535 - 1; outside the 0.2 dead zone, (u - 0.2) x 1.25.
TEST_F(JoystickDevices, TheStickHasADeadZone)
{
  const int id = Attach("Pad");
  CJoystick joystick(id);
  // For 19660: (19660 + 32768) x 2 / 65535 - 1 is 0.6, and (0.6 - 0.2) x 1.25 is 0.5. For 3276 the
  // first step gives 0.1, inside the dead zone, so both the value and the direction bits are zero.
  const struct {
    int raw;
    float value;
    std::uint32_t bits;
  } cases[] = {{3276, 0.0f, 0},
               {19660, 0.5f, Bit(kStickRight)},
               {-19661, -0.5f, Bit(kStickLeft)},
               {32767, 1.0f, Bit(kStickRight)},
               {-32768, -1.0f, Bit(kStickLeft)},
               {0, 0.0f, 0}};
  for (const auto& stick : cases) {
    SetAxes(stick.raw, 0);
    EXPECT_EQ(joystick.Poll(), stick.bits) << stick.raw;
    EXPECT_NEAR(joystick.GetStickX(), stick.value, 0.0001f) << stick.raw;
  }
  // A positive y means down, hence the down bit.
  SetAxes(0, 19660);
  EXPECT_EQ(joystick.Poll(), Bit(kStickDown));
  EXPECT_NEAR(joystick.GetStickY(), 0.5f, 0.0001f);
}

// The clock starts at the poll that first sees the stick aside, at tick 2000. At 32000 exactly
// 30000 ms have passed and the direction still counts; one tick later it is dropped.
TEST_F(JoystickDevices, AStickLeftAsideForThirtySecondsCountsAsCentredUntilItMoves)
{
  const int id = Attach("Pad");
  CJoystick joystick(id);
  CUiTestBed::SetTicks(1000);
  EXPECT_EQ(joystick.Poll(), 0u);
  SetAxes(32767, 0);
  CUiTestBed::SetTicks(2000);
  EXPECT_EQ(joystick.Poll(), Bit(kStickRight));
  CUiTestBed::SetTicks(32000);
  EXPECT_EQ(joystick.Poll(), Bit(kStickRight)) << "30 seconds are not yet more than 30";
  CUiTestBed::SetTicks(32001);
  EXPECT_EQ(joystick.Poll(), 0u);
  // Raw 25000 is about 0.76 before the dead zone and 0.70 after it, so on either scale it lies
  // within 0.35 of the full 1.0 where the stick was resting.
  SetAxes(25000, 0);
  EXPECT_EQ(joystick.Poll(), 0u) << "a move of less than 0.35";
  SetAxes(-32768, 0);
  EXPECT_EQ(joystick.Poll(), Bit(kStickLeft));
}

// Diagonals set two bits at once. The first poll, with the hat centred, comes before any direction
// is set, so none of them counts as held since the opening.
TEST_F(JoystickDevices, TheHatSetsOneOrTwoDirections)
{
  const int id = Attach("Pad");
  CJoystick joystick(id);
  EXPECT_EQ(joystick.Poll(), 0u) << "the centred hat counts as released";
  const struct {
    Uint8 hat;
    std::uint32_t bits;
  } cases[] = {{SDL_HAT_RIGHTUP, Bit(kHatUp) | Bit(kHatRight)},
               {SDL_HAT_RIGHT, Bit(kHatRight)},
               {SDL_HAT_CENTERED, 0},
               {SDL_HAT_LEFT, Bit(kHatLeft)},
               {SDL_HAT_LEFTUP, Bit(kHatLeft) | Bit(kHatUp)}};
  for (const auto& hat : cases) {
    SetHat(hat.hat);
    // Converted to int because a Uint8 would be printed as a character.
    EXPECT_EQ(joystick.Poll(), hat.bits) << int(hat.hat);
  }
}

// A name of nothing but white space gets a substitute, yet the device counts as present and the
// name lookup still returns 0 for success.
TEST_F(JoystickDevices, ABlankNameIsAnUnknownJoystick)
{
  const int id = Attach(" \t ");
  CJoystick joystick(id);
  EXPECT_EQ(joystick.GetName(), "Unknown Joystick");
  std::string name;
  EXPECT_EQ(GetJoystickOemName(id, name), 0);
  EXPECT_TRUE(IsJoystickPresent(id));
}

// Indices run from 0, so SDL_NumJoysticks() is the first one without a device.
TEST_F(JoystickDevices, AnAbsentJoystickHasNoNameAndPollsEmpty)
{
  CJoystick joystick(SDL_NumJoysticks() + 3);
  EXPECT_FALSE(joystick.IsPresent());
  EXPECT_EQ(joystick.GetName(), "No Joystick");
  EXPECT_EQ(joystick.Poll(), 0u);
  std::string name;
  EXPECT_EQ(GetJoystickOemName(SDL_NumJoysticks(), name), kJoystickUnavailable);
  EXPECT_FALSE(HasJoystickOemName(SDL_NumJoysticks(), name));
  EXPECT_FALSE(IsJoystickPresent(SDL_NumJoysticks()));
}

TEST_F(JoystickDevices, AnUnpluggedJoystickKeepsItsNumber)
{
  const int id = Attach("Pad");
  CJoystick joystick(id);
  ASSERT_TRUE(joystick.IsPresent());
  // Destroying the virtual device stands for pulling the plug while the CJoystick still refers to
  // it.
  m_joystick.reset();
  EXPECT_FALSE(joystick.Open(id));
  EXPECT_FALSE(joystick.IsPresent()) << "no longer present once it is gone";
  EXPECT_EQ(joystick.GetId(), id);
  EXPECT_EQ(joystick.GetName(), "No Joystick");
  EXPECT_EQ(joystick.Poll(), 0u);
  // Never attached, inside the sixteen slots or beyond them.
  for (int absent : {3, kJoystickClassicSlots - 1, kJoystickClassicSlots, 40}) {
    CJoystick never(absent);
    EXPECT_FALSE(never.IsPresent()) << absent;
    EXPECT_EQ(never.GetId(), absent);
  }
}

// The slot count is the larger of 16 and the number of devices. With 18 pads attached the last has
// index 17, while its name, counted from 1, is "Pad 18".
TEST_F(JoystickDevices, SixteenSlotsAtLeastAndOnePerDeviceBeyond)
{
  EXPECT_EQ(GetJoystickSlotCount(), kJoystickClassicSlots);
  std::vector<std::unique_ptr<CVirtualJoystick>> pads;
  for (int pad = 0; pad < kJoystickClassicSlots + 2; ++pad) {
    pads.push_back(std::make_unique<CVirtualJoystick>(("Pad " + std::to_string(pad + 1)).c_str()));
  }
  EXPECT_EQ(GetJoystickSlotCount(), kJoystickClassicSlots + 2);
  CJoystick last(pads.back()->GetId());
  ASSERT_TRUE(last.IsPresent());
  EXPECT_EQ(last.GetId(), kJoystickClassicSlots + 1);
  EXPECT_EQ(last.GetName(), "Pad 18");
  // Polled before the press, so button 1 is known to be up and its press counts.
  EXPECT_EQ(last.Poll(), 0u);
  pads.back()->SetButton(1, true);
  EXPECT_EQ(last.Poll(), Bit(1));
}

// Describing a mask needs no device, so -1 will do as the index. Buttons are counted from 1 in the
// text, so bits 0 and 2 read as 1 and 3, and "Joy" stands only once at the start.
TEST_F(JoystickDevices, DescribeMaskNamesTheSetBitsInOrder)
{
  CJoystick joystick(-1);
  std::string text;
  EXPECT_TRUE(joystick.DescribeMask(Bit(0) | Bit(2), text));
  EXPECT_EQ(text, "Joy Button 1+Button 3");
  EXPECT_TRUE(joystick.DescribeMask(Bit(kHatUp) | Bit(kStickDown), text));
  EXPECT_EQ(text, "Joy Hat Up+Down");
  // The text still holds the previous description, so this also proves that an empty mask clears
  // it as well as returning false.
  EXPECT_FALSE(joystick.DescribeMask(0, text));
  EXPECT_EQ(text, "");
}

} // namespace
