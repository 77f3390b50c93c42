#include "core/KeyboardState.h"

#include <gtest/gtest.h>

namespace
{

TEST(KeyboardState, KeyCodeZeroCountsAsHeldAndBadCodesAreIgnored)
{
  CKeyboardState keyboard;
  EXPECT_TRUE(keyboard.IsDown(0));
  keyboard.OnKeyDown(-1);
  keyboard.OnKeyDown(511);
  keyboard.OnKeyDown(100000);
  EXPECT_FALSE(keyboard.IsDown(511));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
}

TEST(KeyboardState, PressedBitsSurviveReleaseUntilRead)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(0x1E + 256);
  keyboard.OnKeyDown(0x10);
  keyboard.OnKeyUp(0x10);
  EXPECT_FALSE(keyboard.IsDown(0x10));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0x10);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0x1E + 256);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  EXPECT_TRUE(keyboard.IsDown(0x1E + 256));
}

TEST(KeyboardState, TypedRingKeepsTheLastTen)
{
  CKeyboardState keyboard;
  keyboard.PutChar(0);
  for (unsigned character = 'a'; character < 'a' + 12; ++character) {
    keyboard.PutChar(character);
  }
  for (unsigned character = 'c'; character < 'a' + 12; ++character) {
    EXPECT_EQ(keyboard.TakeChar(), character);
  }
  EXPECT_EQ(keyboard.TakeChar(), 0u);
}

TEST(KeyboardState, HookTakesCharactersFirst)
{
  CKeyboardState keyboard;
  keyboard.SetCharacterHook([](unsigned character) { return character == 'x'; });
  keyboard.PutChar('x');
  keyboard.PutChar('y');
  EXPECT_EQ(keyboard.TakeChar(), static_cast<unsigned>('y'));
  EXPECT_EQ(keyboard.TakeChar(), 0u);
}

TEST(KeyboardState, ClearForgetsEverything)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(30);
  keyboard.PutChar('a');
  keyboard.Clear(true);
  EXPECT_FALSE(keyboard.IsDown(30));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  EXPECT_EQ(keyboard.TakeChar(), 0u);
}

} // namespace
