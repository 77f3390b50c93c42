// The game object's counted control lock, as the sound options dialog holds it.

#include "frontend/hooks/ControlLock.h"
#include "frontend/screens/SoundOptionsDialog.h"
#include "game/Orvane.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(ControlLock, TheGameCountsLocksAndReadsNoBindingsWhileLocked)
{
  COrvane game;
  ASSERT_EQ(GetControlLock(), &game.GetPause());
  EXPECT_TRUE(game.GetControlUpdateFlag());
  game.GetPause().LockControls();
  game.GetPause().LockControls();
  game.GetPause().UnlockControls();
  EXPECT_TRUE(game.GetPause().AreControlsLocked());
  EXPECT_FALSE(game.GetControlUpdateFlag());
  game.GetPause().UnlockControls();
  game.GetPause().UnlockControls();
  EXPECT_FALSE(game.GetPause().AreControlsLocked()) << "an extra unlock does not go below zero";
  EXPECT_TRUE(game.GetControlUpdateFlag());
}

TEST(ControlLock, TheSoundOptionsDialogLocksTheGameWhileItExists)
{
  COrvane game;
  auto dialog = std::unique_ptr<CSoundOptionsDialog>(ShowSoundOptionsDialog(nullptr));
  EXPECT_TRUE(game.GetPause().AreControlsLocked());
  dialog.reset();
  EXPECT_FALSE(game.GetPause().AreControlsLocked());
}
} // namespace
