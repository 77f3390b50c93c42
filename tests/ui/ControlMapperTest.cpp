// The control mapper's bindings and the text that names them.

#include "ui/ControlMapper.h"
#include "core/KeyboardState.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr int kKeyW = 0x11;
constexpr int kKeyP = 0x19;

std::string Describe(const CControlMapper& mapper, int command)
{
  // Starts filled, so the cases that expect an empty text prove that the mapper clears it, even
  // for an index out of range.
  std::string text = "stale";
  mapper.DescribeBinding(command, text);
  return text;
}

TEST(ControlMapper, TheDescriptionNamesKeysAndMouseButtons)
{
  CControlMapper mapper;
  // Key names come from the system, so the expected text is built from GetKeyName and not written
  // out.
  const std::string w = CKeyboardState::GetKeyName(kKeyW);
  const std::string control = CKeyboardState::GetKeyName(KeyCode::LeftCtrl);
  ASSERT_FALSE(w.empty());
  // Bind takes the key before the modifier, but the text puts the modifier first. Bits 0 and 2
  // read as buttons 1 and 3, while bit 4 is the wheel.
  mapper.Bind(3, kKeyW, KeyCode::LeftCtrl, 0, (1u << 0) | (1u << 2));
  EXPECT_EQ(Describe(mapper, 3), control + "+" + w + ", Mouse Button 1+Mouse Button 3");
  mapper.Bind(4, 0, 0, 0, 1u << 4);
  EXPECT_EQ(Describe(mapper, 4), "Wheel Up");
  EXPECT_EQ(Describe(mapper, 5), "") << "a command with no inputs";
  EXPECT_EQ(Describe(mapper, -1), "");
  EXPECT_EQ(Describe(mapper, 1000), "");
}

TEST(ControlMapper, TheMouseCountsForTheFirstPlayerOnly)
{
  // Players count from 0, so this is the second one, whose mouse bits stay out of the text.
  CControlMapper second(1);
  second.Bind(0, kKeyP, 0, 0, 1u << 1);
  EXPECT_EQ(Describe(second, 0), CKeyboardState::GetKeyName(kKeyP));
  second.Bind(1, 0, 0, 0, 1u << 0);
  EXPECT_EQ(Describe(second, 1), "");
}

TEST(ControlMapper, AnInputBoundAgainLeavesTheCommandThatHadIt)
{
  CControlMapper mapper;
  mapper.Bind(0, kKeyP, 0, 0, 1u << 1);
  mapper.Bind(1, kKeyP, 0, 0, 1u << 2);
  // Only the shared key moved to command 1; the mouse button, which differs, stayed with command
  // 0.
  EXPECT_EQ(Describe(mapper, 0), "Mouse Button 2");
  EXPECT_EQ(Describe(mapper, 1), std::string(CKeyboardState::GetKeyName(kKeyP)) + ", Mouse Button 3");
  // The same key with a modifier is another input.
  mapper.Bind(2, kKeyP, KeyCode::LeftCtrl, 0, 0);
  EXPECT_EQ(Describe(mapper, 1), std::string(CKeyboardState::GetKeyName(kKeyP)) + ", Mouse Button 3");
}

TEST(ControlMapper, AKeyWithoutASystemNameIsNamedAsUnmapped)
{
  EXPECT_STREQ(CKeyboardState::GetKeyName(0), "No Key Mapping");
  EXPECT_STREQ(CKeyboardState::GetKeyName(510), "No Key Mapping");
}

} // namespace
