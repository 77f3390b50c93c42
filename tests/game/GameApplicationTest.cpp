/*
 * Exercises the application base through CLayerGame: the global application pointer, activation,
 * nested pauses, debug lines, the update chain and music. The music tests give the game a player
 * with a hand-made track list, start a track by name or index, and then drive fades purely through
 * the seconds passed to Update, so no real time has to pass. Keyboard, mouse and sound device are
 * reached through global functions and are not members of the game under test, so tests compare
 * differences or tidy up after themselves.
 */
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "ui/JWindow.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

namespace
{

// The application holds its music player through the interface it drives.
CMusicPlayer* Music(CGameApplication& application)
{
  // Needed for GetCurrentTrack, which the tests read from the concrete class; the cast gives null
  // for any other kind of player.
  return dynamic_cast<CMusicPlayer*>(application.GetMusicPlayer());
}

// Tracks keep the order of the names, so index 1 in the fade tests means the second name.
CMusicPlayer* PlayerWithTracks(std::initializer_list<const char*> names)
{
  auto* player = new CMusicPlayer("Music/*.*", 1);
  for (const char* name : names) {
    player->GetTrackList().Add(name);
  }
  return player;
}

TEST(GameApplication, IsTheGlobalApplicationWhileItLives)
{
  {
    CLayerGame game;
    EXPECT_EQ(GetApplication(), &game);
    EXPECT_TRUE(game.IsActive());
  }
  EXPECT_EQ(GetApplication(), nullptr);
}

TEST(GameApplication, ActivatingTwiceDoesTheWorkOnce)
{
  CLayerGame game;
  GetKeyboardState().OnKeyDown(30);
  EXPECT_TRUE(game.Activate(false));
  EXPECT_FALSE(GetKeyboardState().IsDown(30));
  EXPECT_TRUE(GetMouseState().IsSystemCursorForced());

  // The key goes down again so that a second clearing would show; the repeated Activate(false)
  // returns false and must leave it down.
  GetKeyboardState().OnKeyDown(30);
  EXPECT_FALSE(game.Activate(false));
  EXPECT_TRUE(GetKeyboardState().IsDown(30)) << "a repeated state must not clear the keyboard";

  EXPECT_TRUE(game.Activate(true));
  EXPECT_FALSE(GetMouseState().IsSystemCursorForced());
  // The keyboard state is shared, so no key may stay down for later tests.
  GetKeyboardState().Clear(true);
}

TEST(GameApplication, PauseCounterNests)
{
  CLayerGame game;
  game.Pause();
  game.Pause();
  game.Resume();
  EXPECT_TRUE(game.IsPaused());
  game.Resume();
  EXPECT_FALSE(game.IsPaused());
}

TEST(GameApplication, DebugLinesCountUpAndRenderResetsThem)
{
  CLayerGame game;
  EXPECT_EQ(game.NextDebugLine(), 0);
  EXPECT_EQ(game.NextDebugLine(), 1);
  game.Render();
  EXPECT_EQ(game.NextDebugLine(), 0);
  EXPECT_EQ(game.GetRenderCount(), 1u);
}

TEST(GameApplication, UpdateAdvancesTheSoundDeviceAndTheRootWindow)
{
  struct CCountingWindow : CJScreenWindow {
    void Update(float seconds) override { total += seconds; }
    float total = 0;
  };
  CLayerGame game;
  auto* root = new CCountingWindow;
  game.SetRootWindow(root);
  // The device is shared between games, so only the step of one is checked, not an absolute stamp.
  const unsigned stamp = GetSoundDevice()->GetUpdateStamp();
  game.Update(0.02f);
  EXPECT_EQ(GetSoundDevice()->GetUpdateStamp(), stamp + 1);
  EXPECT_FLOAT_EQ(root->total, 0.02f);
}

TEST(GameApplicationMusic, PlayMusicStartsTheNamedTrack)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("Two.ogg");
  EXPECT_TRUE(game.GetMusicPlayer()->IsPlaying());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
  EXPECT_TRUE(game.GetPendingTrack().empty());
}

TEST(GameApplicationMusic, PlayMusicTrackWithoutANameTakesTheNextOfTheList)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  // -1 names no track; with nothing played yet, the next of the list is its first.
  game.PlayMusicTrack(-1);
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "One.ogg");
}

TEST(GameApplicationMusic, APlayerThatCannotStartSilencesTheMusic)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({}));
  game.PlayMusic("Missing.ogg");
  // The failure shows in the volume setting: -3333 is the value the last test sets to turn music
  // off.
  EXPECT_EQ(game.GetMusicVolume(), -3333);
}

TEST(GameApplicationMusic, FadeLowersTheVolumeThenSwitchesTrack)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(1.0f, 1);
  game.Update(0.5f);
  // Half of the one-second fade has passed, so half of 3333 is taken off, 1666.5 rounded to 1667,
  // which gives -2467. The old track plays on until the fade is over.
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800 - 1667);
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "One.ogg");
  game.Update(0.5f);
  EXPECT_FALSE(game.IsFading());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
}

TEST(GameApplicationMusic, ZeroSecondFadeSwitchesAtTheNextStep)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(0.0f, 1);
  // Even a fade of no length waits for an Update; the switch and the return to -800 both happen
  // within this single step.
  game.Update(1.0f / 30.0f);
  EXPECT_FALSE(game.IsFading());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
}

TEST(GameApplicationMusic, MusicOffStopsThePlayer)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(0.1f, -1);
  // Two steps of 0.05 add up to the whole fade of 0.1 seconds.
  game.Update(0.05f);
  game.Update(0.05f);
  // The fade ends with switch-at-end: an empty next track plays the list's next.
  EXPECT_TRUE(game.IsMusicOn());
  game.SetMusicVolume(-3333);
  game.UpdateMusic();
  EXPECT_FALSE(game.GetMusicPlayer()->IsPlaying());
}

} // namespace
