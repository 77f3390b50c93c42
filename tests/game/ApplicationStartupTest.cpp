// The application's ordered start-up and its shutdown, over the null display.

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ArchiveTree.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/IntroPictures.h"
#include "core/PathResolver.h"
#include "core/SettingsFile.h"
#include "frontend/screens/LoadingPictures.h"
#include "frontend/screens/MainMenuScreen.h"
#include "game/Orvane.h"
#include "game/saves/LoadGameData.h"
#include "graphics/BmpImage.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenFrame.h"
#include "kit/TestPaths.h"
#include "missions/HighScoreTable.h"
#include "missions/MissionDescriptionTable.h"
#include "platform/NullDisplay.h"
#include "platform/PlatformMessageBox.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/JWindow.h"
#include "world/LayerGame.h"

#include "core/NamedList.h"
#include "kernel/DefinitionLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_events;

// The application applies the display settings to the screen it was given.
class CRecordingScreen : public CScreenFrame
{
public:
  void ApplyScreenSettings() override
  {
    // Noted before the base class call, because applying the settings gives the screen its size.
    // Width 0 therefore marks a screen that has not been set up yet.
    g_events.push_back(std::string("display settings") + (GetWidth() == 0 ? " to a new screen" : ""));
    CScreenFrame::ApplyScreenSettings();
  }
};

// Installed by SetUp and called from inside the game's constructor. The usual entry is
// "screen+app+./Tavrel.CFG"; "+archives" would follow if archives were mounted before the screen
// was made.
CApplicationScreen* RecordingScreenFactory()
{
  // The application exists, its settings file is chosen, the archives wait.
  g_events.push_back(std::string("screen") + (GetApplication() != nullptr ? "+app" : "") + "+" + GetSettingsFileName() +
                     (AreArchivesMounted() ? "+archives" : ""));
  return new CRecordingScreen();
}

// A root window that notes what still exists when the application deletes it.
class CRecordingRootWindow : public CJScreenWindow
{
public:
  explicit CRecordingRootWindow(CFrameInterface* frame) : CJScreenWindow(frame, nullptr) {}
  // The suffixes are read from global state while the shutdown is under way, so a missing one
  // means that part is gone already, or was never there.
  ~CRecordingRootWindow() override
  {
    CGameApplication* application = GetApplication();
    g_events.push_back(std::string("root window deleted") + (AreArchivesMounted() ? "+archives" : "") +
                       (GetScreenFrame() != nullptr ? "+screen" : "") +
                       (application != nullptr && application->GetMusicPlayer() != nullptr ? "+music" : "") +
                       (application != nullptr && application->GetHighScores() != nullptr ? "+scores" : ""));
  }
};

class CGameWithRecordingRoot : public CLayerGame
{
public:
  using CLayerGame::CLayerGame;
  // A virtual call made during the base constructor would not reach this override. That a
  // recording window turns up in the shutdown test shows that it is created later, through
  // SetFonts.
  CApplicationRootWindow* CreateRootWindow(CFrameInterface* frame, CFont*) override
  {
    return new CRecordingRootWindow(frame);
  }
};

class CRecordingPictures : public CIntroPictures
{
public:
  // The suffix appears when all conditions hold at once: a screen, a music player that is not
  // playing yet, and a sound device whose rolloff factor is set. The application is used without a
  // null check, since pictures are shown from within its start-up.
  void ShowPicture(const char* path) override
  {
    CGameApplication* application = GetApplication();
    std::string event = std::string("picture ") + path;
    if (application->GetScreen() != nullptr && application->GetMusicPlayer() != nullptr && !application->IsMusicOn() &&
        GetSoundDevice()->GetRolloffFactor() == 5.0f) {
      event += " after screen, sound and music";
    }
    g_events.push_back(event);
  }
};

class ApplicationStartup : public testing::Test
{
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    std::random_device device;
    // A random name keeps test runs apart. The working directory moves there because the settings
    // file, the data folder and the track are all given as relative paths.
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-startup-" + std::to_string(device()));
    std::filesystem::create_directories(m_folder / "Data" / "Music");
    std::filesystem::current_path(m_folder);
    WriteStartupTrack("Data/Music/Startup.wav");
    // An earlier start-up leaves the base folder at "Data", and paths resolved in an earlier test
    // point into a deleted folder, so both are put back.
    SetBaseFolder(".");
    ForgetResolvedPaths();
    SetDisplayBackEnd("null");
    SetAudioBackEnd("capture");
    // The command line is global too; a REMOVE argument left from another test would end the
    // program at the next start-up.
    SetCommandLine("");
    ResetFullScreenSwitch();
    // Has to be in place before a game is constructed, since the constructor asks for its screen.
    SetScreenFactory(&RecordingScreenFactory);
    g_events.clear();
  }

  void TearDown() override
  {
    // The process leaves the folder before deleting it, as some platforms refuse to remove a
    // current directory. The error code overload keeps a failed deletion from throwing.
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  // A quarter second of 22050 Hz 16-bit mono silence: a track that plays.
  static void WriteStartupTrack(const char* path)
  {
    // 5512 samples of two bytes; at 22050 samples a second that is about 0.25 seconds.
    const std::uint32_t bytes = 11024;
    // Writes a 32-bit value with the lowest byte first, as WAV files need: 22050 is 0x5622 and
    // becomes 22 56 00 00.
    const auto word = [](std::uint32_t value) {
      return std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
    };
    // Pairs of 16-bit header fields are packed into one word, low half first: 0x00010001 is PCM
    // format and one channel, 0x00100002 is two bytes per sample frame and 16 bits. The byte rate
    // is 22050 x 2 = 44100. The RIFF size leaves out its own first 8 bytes, which gives 4 + 24 + 8
    // = 36 plus the samples.
    std::string wav = "RIFF" + word(36 + bytes) + "WAVEfmt " + word(16) + word(0x00010001) + word(22050) + word(44100) +
                      word(0x00100002) + "data" + word(bytes) + std::string(bytes, '\0');
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything opens it.
    std::ofstream(path, std::ios::binary) << wav;
  }

  static void WriteFlatPicture(const char* path, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
  {
    CFrame picture;
    picture.Create(32, 24, 24);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        // A 24-bit pixel is stored as blue, green, red, which is also the order of the parameters.
        std::uint8_t* p = picture.GetPixelAddress(x, y);
        p[0] = blue;
        p[1] = green;
        p[2] = red;
      }
    }
    // A fatal assertion returns from this helper alone; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(WriteFrameBmp(picture, path));
  }

  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};

} // namespace

TEST_F(ApplicationStartup, RunsInItsFixedOrder)
{
  // Written before the game exists, because start-up reads the volume from this file. The value is
  // checked again on the running game below.
  WriteSettingInt("./Tavrel.CFG", "Options", "Music Volume", -1200);
  CRecordingPictures pictures;
  {
    CLayerGame game(&pictures);
    const std::string later = " after screen, sound and music";
    // The pictures come in this fixed order, and the suffix on all four shows that screen, sound
    // device and music player are set up before the first one. Music is still off then and on once
    // the constructor has returned.
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "screen+app+./Tavrel.CFG", "display settings to a new screen",
                            "picture Interface/Intro.bmp" + later, "picture Interface/Morvath.bmp" + later,
                            "picture Interface/Halvery.bmp" + later, "picture Interface/Corvell.bmp" + later}));
    EXPECT_EQ(GetApplication(), &game);
    EXPECT_EQ(std::string(GetBaseFolder()), "Data") << "the data folder is mounted";
    ASSERT_NE(game.GetScreen(), nullptr);
    EXPECT_EQ(game.GetScreen()->GetScreenWidth(), 640);
    EXPECT_EQ(game.GetScreenBitDepthSetting(), 16);
    // The start-up track plays at the volume of the settings.
    EXPECT_TRUE(game.IsMusicOn());
    ASSERT_NE(game.GetMusicPlayer(), nullptr);
    EXPECT_EQ(dynamic_cast<CMusicPlayer&>(*game.GetMusicPlayer()).GetCurrentTrack(), "Startup.wav");
    EXPECT_EQ(game.GetMusicVolume(), -1200);
    ASSERT_NE(game.GetHighScores(), nullptr);
    const auto& scores = dynamic_cast<CHighScoreTable&>(*game.GetHighScores());
    EXPECT_EQ(scores.GetCount(), 10);
    EXPECT_EQ(scores.GetEntry(0).score, 5000);
    EXPECT_TRUE(game.ShowsOverlaysInEditor());
    // The fallback passed here is 0 and the test wrote no width, so 640 proves that start-up saved
    // it to the file.
    EXPECT_EQ(ReadSettingInt("./Tavrel.CFG", "Options", "Screen Width", 0), 640);
  }
  // The inner block has ended, so these check what the destructor leaves behind: no application,
  // no screen and no mounted archives.
  EXPECT_EQ(GetApplication(), nullptr);
  EXPECT_EQ(GetScreenFrame(), nullptr);
  EXPECT_FALSE(AreArchivesMounted());
}

TEST_F(ApplicationStartup, ShutdownDeletesTheRootWindowAfterTheArchivesAndBeforeMusicScoresAndScreen)
{
  {
    CGameWithRecordingRoot game(nullptr);
    CFrame interfaceFrame;
    game.SetFonts(&interfaceFrame, nullptr, nullptr);
    ASSERT_NE(game.GetRootWindow(), nullptr);
    // Drops the start-up's entries, so that the comparison below sees the shutdown alone.
    g_events.clear();
  }
  // The entry has no "+archives", while screen, music and scores are still there for the window's
  // destructor to use.
  EXPECT_EQ(g_events, (std::vector<std::string>{"root window deleted+screen+music+scores"}));
  EXPECT_EQ(GetApplication(), nullptr);
}

TEST_F(ApplicationStartup, ArchivesAreMountedAfterTheScreen)
{
  // A stored archive of the data folder: mounted by the start-up, after the screen.
  std::ofstream("Data/Local.txt") << "";
  // The archive sits next to the Data folder and carries its name. The option -0 stores the file
  // without compression. The test needs the zip program on the path.
  ASSERT_EQ(std::system("cd Data && zip -q -0 ../Data.zip Local.txt"), 0);
  CLayerGame game(nullptr);
  // The factory would have added "+archives" to this entry had they been mounted by then; the next
  // check shows that they are mounted in the end.
  EXPECT_EQ(g_events.front(), "screen+app+./Tavrel.CFG");
  EXPECT_TRUE(AreArchivesMounted());
}

TEST_F(ApplicationStartup, IntroFallsBackToItsPictureWithoutAMoviePlayer)
{
  std::filesystem::create_directories("Data/Interface");
  // Full red and nothing else, and the only one of the intro pictures that exists in the test
  // folder.
  WriteFlatPicture("Data/Interface/Intro.bmp", 0, 0, 255);
  CLoadingPictures pictures;
  CLayerGame game(&pictures);
  EXPECT_EQ(pictures.GetShownCount(), 1) << "only the pictures that exist are shown";
  // The static casts rely on SetUp: the factory makes a CScreenFrame and the display back end is
  // "null".
  auto* screen = static_cast<CScreenFrame*>(game.GetScreen());
  auto* display = static_cast<CNullDisplay*>(screen->GetPlatformDisplay());
  std::uint16_t pixel;
  // Reads the pixel at column 300, row 100, with two bytes per pixel. The picture is 32 wide and
  // the screen 640, a factor of 20, so this is picture column 15; unstretched, the picture would
  // not reach that far from the corner. Copying with memcpy avoids reading a byte buffer through a
  // 16-bit pointer.
  std::memcpy(&pixel, display->GetPresentedPixels().data() + 100 * display->GetPitch() + 2 * 300, 2);
  // In a 5-6-5 pixel the top five bits are red, so full red is 0xF800.
  EXPECT_EQ(pixel, 0xF800) << "the red picture stretched over the screen";
}

TEST_F(ApplicationStartup, RenderPresentsAndUpdateAdvancesTheFade)
{
  CLayerGame game(nullptr);
  auto* screen = static_cast<CScreenFrame*>(game.GetScreen());
  auto* display = static_cast<CNullDisplay*>(screen->GetPlatformDisplay());
  // Start-up may have presented already, so the test counts from here.
  const int presents = display->GetPresentCount();
  game.Render();
  EXPECT_EQ(display->GetPresentCount(), presents + 1);
  screen->StartFadeOut(1.0f);
  game.Update(0.25f);
  // A quarter of the one-second fade has passed: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(screen->GetFadeFactor(), 0.75f);
}

// The frame loop draws every frame but presents only a picture that
// changed: frames over a view that did not change cost no present.
// Out of play the view is cleared to black every frame, so the test changes
// the picture through the status drawn over it.
class CMarkedStatusGame : public CLayerGame
{
public:
  using CLayerGame::CLayerGame;
  void DrawStatus(CFrameInterface* frame) override
  {
    // The mark is drawn after the base class's status, so that nothing the base draws can cover
    // it.
    CLayerGame::DrawStatus(frame);
    if (marked) {
      const CColor white(255, 255, 255, 255);
      frame->PutPixel(5, 5, &white);
    }
  }
  bool marked = false;
};

TEST_F(ApplicationStartup, RenderPresentsOnlyAPictureThatChanged)
{
  CMarkedStatusGame game(nullptr);
  auto* screen = static_cast<CScreenFrame*>(game.GetScreen());
  auto* display = static_cast<CNullDisplay*>(screen->GetPlatformDisplay());
  // The first frame settles the picture that later frames are compared with, so the count is taken
  // after it.
  game.Render();
  const int presents = display->GetPresentCount();
  game.Render();
  game.Render();
  EXPECT_EQ(display->GetPresentCount(), presents) << "the same picture";
  game.marked = true;
  game.Render();
  EXPECT_EQ(display->GetPresentCount(), presents + 1) << "the view changed";
  // The mark is still set, but the picture equals the one just presented, so a further frame adds
  // no present.
  game.Render();
  EXPECT_EQ(display->GetPresentCount(), presents + 1);
}

TEST_F(ApplicationStartup, QuestionsLockTheScreenWhileTheyShow)
{
  CLayerGame game(nullptr);
  // Static, so that the lambda can write to it without a capture.
  static bool lockedDuringQuestion = false;
  // Stands in for the message box. It looks at the lock while the question is open and answers
  // true, which AskOkCancel hands back.
  SetMessageBoxHook([](const std::string&, const std::string&, EMessageBoxButtons, bool) {
    lockedDuringQuestion = GetScreenFrame() != nullptr && GetScreenFrame()->IsLocked();
    return true;
  });
  EXPECT_TRUE(AskOkCancel("Question", "Really?", true));
  EXPECT_TRUE(lockedDuringQuestion);
  EXPECT_FALSE(GetScreenFrame()->IsLocked());
}

TEST_F(ApplicationStartup, RemoveArgumentEndsTheProgramBeforeAnythingElse)
{
  SetCommandLine("-window REMOVE");
  // The constructor runs in a child process, since it ends the program. The text is matched
  // against what the child writes to its error output, and the test process itself still has no
  // application afterwards.
  EXPECT_EXIT({ CLayerGame game(nullptr); }, testing::ExitedWithCode(0), "not supported");
  // The settings file is among the first things a start-up writes, so its absence shows how early
  // the argument is handled.
  EXPECT_FALSE(std::filesystem::exists("Tavrel.CFG")) << "nothing ran before the branch";
  EXPECT_FALSE(std::filesystem::exists("Remove.txt"));
  EXPECT_FALSE(std::filesystem::exists("Data/Remove.txt"));
  // Only the whole argument counts.
  SetCommandLine("-XREMOVEX REMOVED");
  // Both arguments merely contain the word, so this start-up runs to its end in the test process.
  CLayerGame game(nullptr);
  EXPECT_EQ(GetApplication(), &game);
}

TEST_F(ApplicationStartup, LoadGameDataBuildsTheGameAndLoadsThePalette)
{
  // The preload needs the game's content (fonts, rules, definitions): the project's own.
  std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data", "Data",
                        std::filesystem::copy_options::recursive);
  // Creates the game on the heap and leaves it running, so the test has to delete it at the end.
  LoadGameData();
  ASSERT_NE(GetOrvane(), nullptr);
  EXPECT_EQ(GetApplication(), GetOrvane());
  EXPECT_TRUE(GetGamePalette().HasData());
  EXPECT_TRUE(std::filesystem::exists("Data/Palettes/InvColorTable.pal"));
  EXPECT_TRUE(AreChannelPackingTablesReady());
  // Weapons hit with "Physical" damage unless their definition says otherwise:
  // the content must carry that damage type.
  EXPECT_GE(GetDamageTypeList()->Find("Physical"), 0);
  // The project's missions are listed, in order, with their numbers.
  CMissionDescriptionTable& missions = GetMissionDescriptionTable();
  // The table counts from 0 and the mission numbers from 1, so entry 2 is mission 3.
  ASSERT_EQ(missions.GetCount(), 8);
  EXPECT_STREQ(missions.GetName(0), "Mission 01/Mission 01");
  EXPECT_STREQ(missions.GetName(1), "Mission 02/Mission 02");
  EXPECT_STREQ(missions.GetName(2), "Mission 03/Mission 03");
  EXPECT_STREQ(missions.GetName(3), "Mission 04/Mission 04");
  EXPECT_STREQ(missions.GetName(4), "Mission 05/Mission 05");
  EXPECT_STREQ(missions.GetName(5), "Mission 06/Mission 06");
  EXPECT_STREQ(missions.GetName(6), "Mission 07/Mission 07");
  EXPECT_EQ(missions.GetMissionNumber(2), 3);
  EXPECT_EQ(missions.GetMissionNumber(3), 4);
  EXPECT_EQ(missions.GetMissionNumber(4), 5);
  EXPECT_EQ(missions.GetMissionNumber(5), 6);
  EXPECT_EQ(missions.GetMissionNumber(6), 7);
  // The screens' pictures are named from the data, and the start-up ended
  // by opening the main menu in front of the root window, fading in from
  // black: no game is under way.
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  for (const char* picture :
       {"Main Menu/Main Button Default", "Main Menu/Main Button Press", "Escape Menu/Escape Menu Background",
        "Confirm Dialog/Background", "End Game Menu/Background", "Briefing/Background", "Debriefing/Background"}) {
    const std::string entry = picture;
    // Splits at the slash into group and picture name: "Main Menu/Main Button Default" is looked
    // up as "Main Menu" and "Main Button Default".
    const std::size_t slash = entry.find('/');
    EXPECT_GE(frames.FindName(entry.substr(0, slash).c_str(), entry.substr(slash + 1).c_str()), 0) << picture;
  }
  const CFrame* button = frames.GetFrame("Main Menu", "Main Button Default");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWidth(), 240);
  auto* root = dynamic_cast<CJWindow*>(GetOrvane()->GetRootWindow());
  ASSERT_NE(root, nullptr);
  EXPECT_NE(dynamic_cast<CMainMenuScreen*>(root->GetFirstChild()), nullptr);
  EXPECT_FALSE(GetOrvane()->IsPlaying());
  EXPECT_EQ(GetOrvane()->GetActiveLayer(), nullptr);
  CScreenFrame* screen = GetScreenFrame();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetFadeState(), CScreenFrame::FadingIn);
  // Two half steps show both sides of the end: still fading after the first, finished once the
  // full time has been added up.
  screen->UpdateFade(CMainMenuScreen::kFadeInSeconds / 2);
  EXPECT_TRUE(screen->IsFading()) << "the fade takes a quarter second";
  screen->UpdateFade(CMainMenuScreen::kFadeInSeconds / 2);
  EXPECT_FALSE(screen->IsFading());
  // Runs the shutdown while the test's folder and back ends are still in place, and takes the
  // global application pointer back to null for the next test.
  delete GetOrvane();
  EXPECT_EQ(GetApplication(), nullptr);
}

TEST_F(ApplicationStartup, SoundStartsOnTheSdlOutputUnderTheDummyDriver)
{
  // Declared before the game, so the game is destroyed first and the variable is put back
  // afterwards. SDL's dummy driver needs no audio hardware.
  CScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "dummy");
  SetAudioBackEnd("sdl");
  CLayerGame game(nullptr);
  const CSoundDevice* device = GetSoundDevice();
  ASSERT_NE(device->GetMixer(), nullptr);
  EXPECT_EQ(device->GetDistanceFactor(), 1.0f);
  EXPECT_EQ(device->GetRolloffFactor(), 5.0f);
}

TEST_F(ApplicationStartup, WithoutASoundOutputTheGameStartsSilent)
{
  SetAudioBackEnd("null");
  CLayerGame game(nullptr);
  EXPECT_EQ(GetSoundDevice()->GetMixer(), nullptr);
  // The music player exists even without a mixer, so the game is silent but still has the object
  // its music calls go to.
  EXPECT_NE(game.GetMusicPlayer(), nullptr);
}
