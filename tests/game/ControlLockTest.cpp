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
  ASSERT_EQ(GetControlLock(), &game.GetRoles().GetPause());
  EXPECT_TRUE(game.GetControlUpdateFlag());
  // Two locks against one unlock leave a count of one, so the controls must still be locked; a
  // plain on/off flag would have released them already.
  game.GetRoles().GetPause().LockControls();
  game.GetRoles().GetPause().LockControls();
  game.GetRoles().GetPause().UnlockControls();
  EXPECT_TRUE(game.GetRoles().GetPause().AreControlsLocked());
  EXPECT_FALSE(game.GetControlUpdateFlag());
  game.GetRoles().GetPause().UnlockControls();
  game.GetRoles().GetPause().UnlockControls();
  EXPECT_FALSE(game.GetRoles().GetPause().AreControlsLocked()) << "an extra unlock does not go below zero";
  EXPECT_TRUE(game.GetControlUpdateFlag());
}

TEST(ControlLock, TheSoundOptionsDialogLocksTheGameWhileItExists)
{
  // The dialog is not handed the game, so the game has to exist before it; declared first, it is
  // also destroyed last.
  COrvane game;
  auto dialog = std::unique_ptr<CSoundOptionsDialog>(ShowSoundOptionsDialog(nullptr));
  EXPECT_TRUE(game.GetRoles().GetPause().AreControlsLocked());
  // Destroying the dialog is what must give its lock back: the test itself never unlocks.
  dialog.reset();
  EXPECT_FALSE(game.GetRoles().GetPause().AreControlsLocked());
}
} // namespace
