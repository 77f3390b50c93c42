/*
 * Checks how the game drives the sound device, by reading the commit count and the primary volume
 * back from the mixer of the capture output. A root window supplied by the test runs inside the
 * game's Update and asks for commits there, which must reach the mixer as one. Activation and
 * deactivation must swap the primary volume between the game's own and the one found outside. The
 * back end has to be chosen before the device is initialised, and setting the fonts is what
 * creates the root window.
 */
#include "core/ApplicationSound.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "platform/AudioMixer.h"
#include "sound/DirectSoundDevice.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

namespace
{

// The game over the capture output, with a root window that runs a step's
// work: it asks for commits of 3-D changes as moving samples do.
class GameSound : public testing::Test
{
protected:
  struct CCommittingWindow : CJScreenWindow {
    CCommittingWindow() : CJScreenWindow(nullptr, nullptr) {}
    void Update(float) override
    {
      for (int i = 0; i < commitsPerStep; ++i) {
        CommitDeferred3D();
      }
      immediateDuringStep = GetSoundDevice()->IsCommitImmediate();
    }
    int commitsPerStep = 0;
    // Starts as true, so the first case fails if the game's step never reaches this window's
    // Update.
    bool immediateDuringStep = true;
  };
  struct CGame : COrvane {
    CApplicationRootWindow* CreateRootWindow(CFrameInterface*, CFont*) override { return root = new CCommittingWindow; }
    CCommittingWindow* root = nullptr;
  };

  void SetUp() override
  {
    SetAudioBackEnd("capture");
    ASSERT_TRUE(GetDirectSoundDevice().Init());
    m_game.SetFonts(&m_frame, nullptr, nullptr);
    ASSERT_NE(m_game.root, nullptr);
  }

  static CAudioMixer& Mixer() { return *GetSoundDevice()->GetMixer(); }

  CFrame m_frame;
  CGame m_game;
};

TEST_F(GameSound, ThreeDChangesOfAStepAreCommittedOnceAtItsEnd)
{
  struct SCase {
    int requests;
    int commits;
  };
  for (const SCase& c : {SCase{0, 0}, SCase{1, 1}, SCase{3, 1}}) {
    m_game.root->commitsPerStep = c.requests;
    // The mixer's count keeps growing, so each case looks at the difference: three requests in one
    // step must raise it by one.
    const int before = Mixer().GetCommitCount();
    m_game.Update(0.02f);
    EXPECT_EQ(Mixer().GetCommitCount() - before, c.commits) << c.requests;
    EXPECT_FALSE(m_game.root->immediateDuringStep);
    EXPECT_TRUE(GetSoundDevice()->IsCommitImmediate());
    EXPECT_FALSE(GetSoundDevice()->IsCommitPending());
  }
  const int before = Mixer().GetCommitCount();
  CommitDeferred3D();
  EXPECT_EQ(Mixer().GetCommitCount(), before + 1) << "outside a step at once";
}

TEST_F(GameSound, ActivationSetsTheMasterVolumeAndDeactivationPutsTheOutputsBack)
{
  CDirectSoundDevice& device = GetDirectSoundDevice();
  ASSERT_TRUE(device.SetMasterVolume(-500));
  ASSERT_TRUE(m_game.Activate(false));
  EXPECT_EQ(Mixer().GetPrimaryVolume(), 0) << "the volume found at start-up";
  // The next activation must save this -100 before it sets -500, or the deactivation after it
  // would bring back the stale 0.
  Mixer().SetPrimaryVolume(-100); // changed by someone else meanwhile
  ASSERT_TRUE(m_game.Activate(true));
  EXPECT_EQ(device.GetSavedPrimaryVolume(), -100);
  EXPECT_EQ(Mixer().GetPrimaryVolume(), -500);
  ASSERT_TRUE(m_game.Activate(false));
  EXPECT_EQ(Mixer().GetPrimaryVolume(), -100);
  device.Mute(true);
  ASSERT_TRUE(m_game.Activate(true));
  EXPECT_EQ(Mixer().GetPrimaryVolume(), -3333) << "muted stays muted";
}

} // namespace
