/*
 * Tests the application object through CLayerGame: activation, pausing, the debug line counter,
 * the root window's life and drawing, and the music with its fades. Each test builds its own game
 * on the stack, and that game is the global application until its scope ends. The keyboard, mouse
 * and sound device are process-wide and outlive it, so tests clear them or compare with a value
 * read before. Window tests call SetFonts with a frame to get a root window, then look at what
 * Update or DrawInterface passes down to it. Music tests hand over a player first and move fades
 * on with Update, so the seconds they pass decide how far a fade has come.
 */
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/ScreenFrame.h"
#include "kit/sound/SoundTestSupport.h"
#include "kit/sound/StreamTestSupport.h"
#include "platform/StreamTimer.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "ui/JWindow.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The application holds its music player through the interface it drives.
CMusicPlayer* Music(CGameApplication& application)
{
  // The cast gives null when there is no player or one of another type, so callers must have set a
  // CMusicPlayer before they use the result.
  return dynamic_cast<CMusicPlayer*>(application.GetMusicPlayer());
}

TEST(GameApplication, IsTheGlobalApplicationWhileItLives)
{
  {
    CLayerGame game;
    EXPECT_EQ(GetApplication(), &game);
    // A new game is active without any call to Activate, which is why the next test has to start
    // with Activate(false) to get a change of state.
    EXPECT_TRUE(game.IsActive());
  }
  // The block above ended the game's life, so its destructor must have reset the global pointer,
  // which would otherwise dangle.
  EXPECT_EQ(GetApplication(), nullptr);
}

TEST(GameApplication, ActivatingTwiceDoesTheWorkOnce)
{
  CLayerGame game;
  // The held key is a probe: Activate returns true and clears the keyboard when the state changes,
  // but returns false and leaves the key down when asked for the state it already has.
  GetKeyboardState().OnKeyDown(30);
  EXPECT_TRUE(game.Activate(false));
  EXPECT_FALSE(GetKeyboardState().IsDown(30));
  EXPECT_TRUE(GetMouseState().IsSystemCursorForced());

  GetKeyboardState().OnKeyDown(30);
  EXPECT_FALSE(game.Activate(false));
  EXPECT_TRUE(GetKeyboardState().IsDown(30)) << "a repeated state must not clear the keyboard";

  EXPECT_TRUE(game.Activate(true));
  EXPECT_FALSE(GetMouseState().IsSystemCursorForced());
  // The keyboard is shared by the whole process, so key 30 is released here to keep it from
  // showing as held in a later test.
  GetKeyboardState().Clear(true);
}

TEST(GameApplication, PauseCounterNests)
{
  CLayerGame game;
  game.Pause();
  game.Pause();
  game.Resume();
  // Two pauses need two resumes: the count goes 2, then 1, which still means paused, and only then
  // 0.
  EXPECT_TRUE(game.IsPaused());
  game.Resume();
  EXPECT_FALSE(game.IsPaused());
}

TEST(GameApplication, DebugLinesCountUpAndRenderResetsThem)
{
  CLayerGame game;
  EXPECT_EQ(game.NextDebugLine(), 0);
  EXPECT_EQ(game.NextDebugLine(), 1);
  // SetFonts has not been called, so Render must also cope with having no root window.
  game.Render();
  EXPECT_EQ(game.NextDebugLine(), 0);
  EXPECT_EQ(game.GetRenderCount(), 1u);
}

TEST(GameApplication, UpdateAdvancesTheSoundDeviceAndTheRootWindow)
{
  // Adds up the seconds it receives, which shows both that Update reached the root window and that
  // the step arrived unchanged.
  struct CCountingWindow : CJScreenWindow {
    CCountingWindow() : CJScreenWindow(nullptr, nullptr) {}
    void Update(float seconds) override { total += seconds; }
    float total = 0;
  };
  struct CCountingGame : CLayerGame {
    // SetFonts makes the root window through this factory. The application owns the result, so the
    // pointer kept here is good only while the game holds that window.
    CApplicationRootWindow* CreateRootWindow(CFrameInterface*, CFont*) override { return root = new CCountingWindow; }
    CCountingWindow* root = nullptr;
  };
  CCountingGame game;
  CFrame frame;
  game.SetFonts(&frame, nullptr, nullptr);
  ASSERT_NE(game.root, nullptr);
  CCountingWindow* root = game.root;
  // The stamp belongs to the shared device and may already have counted on in other tests, so only
  // the difference of one is checked.
  const unsigned stamp = GetSoundDevice()->GetUpdateStamp();
  game.Update(0.02f);
  EXPECT_EQ(GetSoundDevice()->GetUpdateStamp(), stamp + 1);
  EXPECT_FLOAT_EQ(root->total, 0.02f);
}

TEST(GameApplication, SetFontsMakesTheToolkitsRootWindowOverTheFrame)
{
  CLayerGame game;
  EXPECT_EQ(game.GetRootWindow(), nullptr);
  CFrame frame;
  CFont font;
  game.SetFonts(&frame, &font, nullptr);
  auto* root = dynamic_cast<CJScreenWindow*>(game.GetRootWindow());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetScreenFrame(), &frame);
  EXPECT_EQ(CJWindow::GetDefaultFont(), &font);
  EXPECT_EQ(game.GetDebugFont(), &font) << "without a debug font the font serves";

  // Without a frame only the fonts change.
  CFont other;
  CFont debug;
  game.SetFonts(nullptr, &other, &debug);
  EXPECT_EQ(game.GetRootWindow(), root);
  EXPECT_EQ(CJWindow::GetDefaultFont(), &other);
  EXPECT_EQ(game.GetDebugFont(), &debug);
}

TEST(GameApplication, SetFontsAgainDeletesTheOldRootBeforeMakingTheNew)
{
  // Methods of a local struct cannot use the function's automatic variables, so the log is static.
  // It then survives a repeated run of the test and has to be cleared first.
  static std::vector<std::string> events;
  events.clear();
  struct CNotingWindow : CJScreenWindow {
    explicit CNotingWindow(int number) : CJScreenWindow(nullptr, nullptr), number(number)
    {
      events.push_back("made " + std::to_string(number));
    }
    ~CNotingWindow() override { events.push_back("deleted " + std::to_string(number)); }
    int number;
  };
  struct CNotingGame : CLayerGame {
    CApplicationRootWindow* CreateRootWindow(CFrameInterface*, CFont*) override { return new CNotingWindow(++made); }
    int made = 0;
  };
  {
    CNotingGame game;
    CFrame frame;
    game.SetFonts(&frame, nullptr, nullptr);
    game.SetFonts(&frame, nullptr, nullptr);
    // The deletion stands between the two creations, so two root windows never exist side by side.
    // Making the new one first would give "made 1", "made 2", "deleted 1".
    EXPECT_EQ(events, (std::vector<std::string>{"made 1", "deleted 1", "made 2"}));
  }
  EXPECT_EQ(events.back(), "deleted 2") << "the application owns its root window";
}

TEST(GameApplication, DrawInterfaceDrawsTheVisibleRootsWindowsIntoItsFrame)
{
  struct CDrawnWindow : CJWindow {
    // Notes the target and then passes the call on, so the window still draws as a plain CJWindow
    // would.
    void Draw(CFrameInterface* target) override
    {
      targets.push_back(target);
      CJWindow::Draw(target);
    }
    std::vector<CFrameInterface*> targets;
  };
  CLayerGame game;
  game.DrawInterface(); // no root window yet: nothing to draw
  CFrame frame;
  frame.Create(64, 48, 16);
  game.SetFonts(&frame, nullptr, nullptr);
  auto* back = new CDrawnWindow;
  auto* front = new CDrawnWindow;
  for (CDrawnWindow* window : {back, front}) {
    window->SetRect(CRect(0, 0, 10, 10));
    game.SetTopWindow(window, false);
  }
  game.DrawInterface();
  // The windows draw through the root's proxy over the frame.
  COffsetClippedProxyFrame& proxy = dynamic_cast<CJScreenWindow&>(*game.GetRootWindow()).GetDrawProxy();
  EXPECT_EQ(proxy.GetFrame(), &frame);
  EXPECT_EQ(back->targets, (std::vector<CFrameInterface*>{&proxy}));
  EXPECT_EQ(front->targets, (std::vector<CFrameInterface*>{&proxy}));

  front->Show(false);
  game.DrawInterface();
  // The second drawing adds one entry for the back window, from 1 to 2, while the hidden front one
  // stays at 1. Hiding the root then leaves both counts as they are.
  EXPECT_EQ(back->targets.size(), 2u);
  EXPECT_EQ(front->targets.size(), 1u) << "a hidden window is not drawn";
  dynamic_cast<CJScreenWindow&>(*game.GetRootWindow()).Show(false);
  game.DrawInterface();
  EXPECT_EQ(back->targets.size(), 2u) << "a hidden root draws nothing";
}

TEST(GameApplication, WindowsAreDrawnFromTheBackToTheFront)
{
  static std::vector<int> order;
  order.clear();
  struct CNumberedWindow : CJWindow {
    explicit CNumberedWindow(int number) : number(number) {}
    // Leaves out the base class's drawing, since only the order of the calls matters.
    void Draw(CFrameInterface*) override { order.push_back(number); }
    int number;
  };
  CLayerGame game;
  CFrame frame;
  frame.Create(64, 48, 16);
  game.SetFonts(&frame, nullptr, nullptr);
  for (int number = 1; number <= 3; ++number) {
    auto* window = new CNumberedWindow(number);
    window->SetRect(CRect(0, 0, 10, 10));
    game.SetTopWindow(window, false); // each opens in front
  }
  game.DrawInterface();
  // The last window opened is in front, so the order of opening is also the order from back to
  // front. Drawing in that order lets front windows cover those behind them.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(GameApplication, CreateScreenFrameMakesAScreenWithoutAMode)
{
  CLayerGame game;
  // The caller owns the screen that is returned, so it is held in a unique_ptr.
  std::unique_ptr<CApplicationScreen> screen(game.CreateScreenFrame());
  auto* frame = dynamic_cast<CScreenFrame*>(screen.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetWidth(), 0);
  EXPECT_EQ(game.GetScreen(), nullptr) << "the application keeps only the screen of its start-up";
}

// The music of the application on the capture output, its tracks short
// WAV files under "Music/" (the decoder goes by content, not extension).
class GameApplicationMusic : public CStreamTest
{
protected:
  // Track numbers count from 0 in the order of the names given: with "One.ogg" and "Two.ogg",
  // track 1 is "Two.ogg".
  static CMusicPlayer* PlayerWithTracks(std::initializer_list<const char*> names)
  {
    return MusicPlayerWithTracks(names);
  }
};

TEST_F(GameApplicationMusic, PlayMusicStartsTheNamedTrack)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("Two.ogg");
  EXPECT_TRUE(game.GetMusicPlayer()->IsPlaying());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  // A started track plays at -800, the level that fades start from and return to.
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
  EXPECT_TRUE(game.GetPendingTrack().empty());
}

TEST_F(GameApplicationMusic, PlayMusicTrackWithoutANameTakesTheNextOfTheList)
{
  CLayerGame game;
  CMusicPlayer* player = PlayerWithTracks({"One.ogg", "Two.ogg"});
  game.SetMusicPlayer(player);
  // The play order is shuffled, so the expected name is looked up: the order's first entry is an
  // index into the list, which GetNameAt turns into a name. It is read before playing starts.
  const std::string first = player->GetTrackList().GetNameAt(player->GetTrackList().GetOrder()[0]);
  game.PlayMusicTrack(-1);
  EXPECT_EQ(Music(game)->GetCurrentTrack(), first) << "the first of the shuffled order";
}

TEST_F(GameApplicationMusic, APlayerThatCannotStartSilencesTheMusic)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({}));
  game.PlayMusic("Missing.ogg");
  // The level -3333 stands for silence. MusicOffStopsThePlayer sets the same level to turn the
  // music off.
  EXPECT_EQ(game.GetMusicVolume(), -3333);
}

TEST_F(GameApplicationMusic, FadeLowersTheVolumeThenSwitchesTrack)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(1.0f, 1);
  game.Update(0.5f);
  // The volume falls by 3333 over the length of the fade, so half of a one-second fade takes away
  // 1666.5, which comes out as 1667 and gives -2467. The old track keeps playing meanwhile.
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800 - 1667);
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "One.ogg");
  // This step completes the second, so the same Update must end the fade, start the new track and
  // bring the volume back up.
  game.Update(0.5f);
  EXPECT_FALSE(game.IsFading());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
}

TEST_F(GameApplicationMusic, ZeroSecondFadeSwitchesAtTheNextStep)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg", "Two.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(0.0f, 1);
  // Update does the switching, so even a fade of zero seconds needs one step. The volume check
  // shows that the zero length leaves no odd level behind.
  game.Update(1.0f / 30.0f);
  EXPECT_FALSE(game.IsFading());
  EXPECT_EQ(Music(game)->GetCurrentTrack(), "Two.ogg");
  EXPECT_EQ(game.GetMusicPlayer()->GetVolume(), -800);
}

TEST_F(GameApplicationMusic, MusicOffStopsThePlayer)
{
  CLayerGame game;
  game.SetMusicPlayer(PlayerWithTracks({"One.ogg"}));
  game.PlayMusic("One.ogg");
  game.FadeToMusicTrack(0.1f, -1);
  // Two steps of 0.05 make up the 0.1 seconds of the fade.
  game.Update(0.05f);
  game.Update(0.05f);
  // The fade ends with switch-at-end: an empty next track plays the list's next.
  EXPECT_TRUE(game.IsMusicOn());
  // The level is set first and UpdateMusic then acts on it by stopping the player.
  game.SetMusicVolume(-3333);
  game.UpdateMusic();
  EXPECT_FALSE(game.GetMusicPlayer()->IsPlaying());
}

} // namespace
