/*
 * Checks that resets added to the engine run last added first, and that a reset puts folder,
 * command line, keyboard and mouse state back to their starting values.
 */
#include "core/EngineState.h"
#include "core/ApplicationShell.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Static, because the resets are lambdas without captures and need a list that is still there
// after the test body ends.
std::vector<std::string>& Calls()
{
  static std::vector<std::string> calls;
  return calls;
}

TEST(EngineState, ResetsRunInTheReverseOrderOfAdding)
{
  AddEngineStateReset([] { Calls().push_back("lower"); });
  AddEngineStateReset([] { Calls().push_back("higher"); });
  // Only entries pushed by the reset below may count toward the expected size of two.
  Calls().clear();
  ResetEngineState();
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0], "higher");
  EXPECT_EQ(Calls()[1], "lower");
}

TEST(EngineState, CoreStateGoesBackToHowTheProgramStarts)
{
  SetBaseFolder("/tmp");
  SetCommandLine("-windowed");
  GetKeyboardState().OnKeyDown(0x1E);
  GetKeyboardState().SetCharacterHook([](void*, unsigned) { return true; }, nullptr);
  GetMouseState().x = 17;
  ResetEngineState();
  EXPECT_STREQ(GetBaseFolder(), ".");
  EXPECT_STREQ(GetCommandLine(), "");
  EXPECT_FALSE(GetKeyboardState().IsDown(0x1E));
  GetKeyboardState().PutChar('a');
  EXPECT_EQ(GetKeyboardState().GetChar(), static_cast<unsigned>('a')) << "the character hook is gone";
  EXPECT_EQ(GetMouseState().x, 0);
}

} // namespace
